#pragma once
// The balance report as one self-contained HTML page: inline SVG pictures and styles, no script,
// nothing fetched, so that it opens from a mail attachment or a CI artefact as it is.

#include <nlohmann/json.hpp>
#include <string>

namespace sw::app::balance {

// The page of a report (the figures of BalanceFigures.h, with "about").
[[nodiscard]] std::string Page(const nlohmann::json& report);

// The colour each play style is drawn in.
[[nodiscard]] const char* StyleColour(const std::string& style);

// One picture of the page, also written on its own for docs: a value over the level's time, each
// run a thin line and the median thick.
[[nodiscard]] std::string TimelineSvg(const nlohmann::json& timeline, const std::string& title,
                                      const std::string& valueName, const std::string& colour);
// The share of the level each producer spent in each state, one stacked bar each.
[[nodiscard]] std::string StatesSvg(const nlohmann::json& states);
// Each milestone's median as a dot on its 10th-90th percentile bar.
[[nodiscard]] std::string MilestonesSvg(const nlohmann::json& milestones);

}  // namespace sw::app::balance
