/*
 * Turns the player's entry into and exit from a trigger zone into calls on one facility, which
 * Awake looks up once. Both handlers walk the same table against the zone's flags, so each enter
 * operation has its matching exit and both run in the same order.
 */
#include "game/economy/FacilityCollider.h"

#include "lib/util/GameUtil.h"
#include "lib/util/Tag.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace sw::game {
namespace {

using ZoneOperation = void (Facility::*)(platform::Collider&);

// The pointers name virtual functions of Facility, so a call through them reaches the subclass's
// override. A zone of value 5 fires collect, then donate, and skips the other two.
struct ZoneKind {
    FCType flag;
    ZoneOperation enter;
    ZoneOperation exit;
};

// The order in which one zone of several kinds fires them.
constexpr ZoneKind ZONE_KINDS[] = {
    {FCType::Collect, &Facility::OnPlayerCollectEnter, &Facility::OnPlayerCollectExit},
    {FCType::Donate, &Facility::OnPlayerDonateEnter, &Facility::OnPlayerDonateExit},
    {FCType::Info, &Facility::OnPlayerInfoEnter, &Facility::OnPlayerInfoExit},
    {FCType::Upgrade, &Facility::OnPlayerUpgradeEnter, &Facility::OnPlayerUpgradeExit},
};

}  // namespace

void FacilityCollider::Awake() {
    facility = platform::Ref<Facility>(GetSceneObject().GetComponentInParent<Facility>());
}

void FacilityCollider::OnTriggerEnter(platform::Collider& other) {
    if (!lib::GameUtil::Is(other, lib::Tag::Player)) return;
    Facility* target = facility.Get();
    if (!target) return;
    for (const ZoneKind& kind : ZONE_KINDS) {
        if (HasFlag(type, kind.flag)) (target->*kind.enter)(other);
    }
}

void FacilityCollider::OnTriggerExit(platform::Collider& other) {
    if (!lib::GameUtil::Is(other, lib::Tag::Player)) return;
    Facility* target = facility.Get();
    if (!target) return;
    for (const ZoneKind& kind : ZONE_KINDS) {
        if (HasFlag(type, kind.flag)) (target->*kind.exit)(other);
    }
}

}  // namespace sw::game
