/*
 * Start fills the spots, and each sale then takes two calls in order: GetFirstCustomerHolder,
 * which records how the front customer carries the product, and MoveForward, which sends that
 * customer off and refills the line. The order matters because GoHome chooses its walk from the
 * recorded type. Both opening and later customers come from SpawnCustomer, which draws them from
 * the template's pool.
 */
#include "game/economy/CustomerLineup.h"

#include "platform/core/SceneObject.h"
#include "platform/pool/ObjectPool.h"

namespace sw::game {

using platform::Transform;

void CustomerLineup::InitCustomers() {
    for (const auto& node : nodes) {
        if (!node) continue;
        if (Customer* customer = SpawnCustomer(node->Position())) customers.emplace_back(*customer);
    }
}

Transform* CustomerLineup::GetFirstCustomerHolder(HoldingType typeH) {
    Customer* front = customers.empty() ? nullptr : customers.front().Get();
    if (!front) return nullptr;
    front->holdingType = typeH;
    return typeH == HoldingType::Hold ? front->holdCandyNode.Get() : front->liftCandyNode.Get();
}

void CustomerLineup::MoveForward() {
    if (customers.empty() || nodes.empty()) return;

    if (Customer* front = customers.front().Get()) {
        // SpawnCustomer left the positioner off; it goes on before GoHome puts the customer on the
        // path.
        if (platform::SplinePositioner* positioner = front->spPositioner.Get()) positioner->SetEnabled(true);
        front->GoHome();
    }
    // Removed even when its Ref is empty, so a vanished customer cannot block the front.
    customers.erase(customers.begin());

    const Transform* spawn = spawnPos.Get();
    if (Customer* newcomer = SpawnCustomer(spawn ? spawn->Position() : GetTransform().Position()))
        customers.emplace_back(*newcomer);

    // Runs after the removal and the refill, so k is already the new place: the new front waits
    // 0.1 seconds, and a newcomer at k = 3 waits 0.4.
    for (std::size_t k = 0; k < customers.size() && k < nodes.size(); ++k) {
        Customer* customer = customers[k].Get();
        const Transform* spot = nodes[k].Get();
        if (!customer || !spot) continue;
        customer->MarchTo(spot->Position()).SetDelay(static_cast<float>(k + 1) * MARCH_STAGGER);
    }
}

Customer* CustomerLineup::SpawnCustomer(const platform::Vec3& position) {
    const Customer* original = customerTemplate.Get();
    if (!original) return nullptr;
    // Served customers go back to the pool at the end of their way home, so the queue reuses
    // the same few figures all day.
    platform::ObjectPool& pool = platform::ObjectPool::Of(original->GetSceneObject());
    platform::SceneObject* object = pool.Spawn(customersNode.Get());
    Customer* copy = object ? object->GetComponent<Customer>() : nullptr;
    if (!copy) return nullptr;
    Customer& customer = *copy;
    // Leave reads this to despawn the figure into its pool instead of destroying it.
    customer.homePool = platform::Ref<platform::ObjectPool>(pool);
    customer.GetTransform().SetPosition(position);
    // A reused figure may still be in its walk home.
    if (platform::Animator* anim = customer.animator.Get()) anim->Rebind();
    if (platform::SplinePositioner* positioner = customer.spPositioner.Get()) {
        positioner->SetSpline(mainSpline.Get());
        // Only a customer on its way home follows the path.
        positioner->SetEnabled(false);
    }
    return &customer;
}

}  // namespace sw::game
