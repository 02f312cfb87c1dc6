#pragma once
// `sugarworks check-assets`: loads every scene of the build list, with the templates and data
// assets they use, without running them, and lists what is wrong, one line each naming the file
// and the object:
//
// - a scene, template or asset that does not load (a reference to nothing, a bad value, ...);
// - a reference the game needs left empty (a factory without its product pile, ...);
// - the same guid on two objects of the build (their save keys would collide), or a saving object
//   without one;
// - a data sheet row whose per-cycle amounts or cycle length are not positive;
// - a research table shorter than its data sheet's rows minus one, skins fewer than the rows;
// - a resource kind that a pile, plant, facility or wallet uses and the level's catalogue
//   (IdleConst) has no item template, product model or icon for;
// - an icon text whose inline icon (<sprite=NAME>) the assets' icons.json does not draw;
// - a facility the level's registry does not list (it would never load or show);
// - anything else logged as an error while loading.

#include <filesystem>
#include <string>
#include <vector>

namespace sw::app {

// One line per problem, in the order found: "FILE: OBJECT PATH: what is wrong", or "FILE: what is
// wrong" for a problem of a whole file. Empty when the assets are sound.
[[nodiscard]] std::vector<std::string> CheckAssets(const std::filesystem::path& assets);

// Prints the problems on standard output and a closing line on standard error. 0 when there are
// none, 1 otherwise.
int RunCheckAssets(const std::filesystem::path& assets);

}  // namespace sw::app
