#pragma once
// A market's queue: one customer on each spot of `nodes`, front first. When the front customer is
// served it walks home along `mainSpline`, a new customer joins at `spawnPos`, and the queue moves
// up one spot, each customer a tenth of a second after the one before it, so that the line ripples
// forward from the front instead of moving as one block. The queue's length never changes.
//
// A queue without spots cannot serve: every operation then does nothing.

#include <vector>

#include "game/economy/Customer.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/Spline.h"

namespace sw::game {

class CustomerLineup : public platform::Behaviour {
  public:
    // Customer k (front = 0) starts stepping up (k + 1) times this after a sale.
    static constexpr float MARCH_STAGGER = 0.1f;

    // The way served customers walk home.
    platform::Ref<platform::Spline> mainSpline;
    platform::Ref<Customer> customerTemplate;
    // Where a new customer appears before it steps into the queue.
    platform::Ref<platform::Transform> spawnPos;
    // Parent of every customer, queuing or walking home.
    platform::Ref<platform::Transform> customersNode;
    // The queue spots, front first.
    std::vector<platform::Ref<platform::Transform>> nodes;
    // The queue, front first: one customer per spot.
    std::vector<platform::Ref<Customer>> customers;

    // One new customer on each spot, in order.
    void InitCustomers();
    // The front customer will carry a product of this holding type: where it goes (the hold point
    // for Hold, else the lift point). Null without a customer.
    platform::Transform* GetFirstCustomerHolder(HoldingType typeH);
    // Sends the front customer home and moves the queue up, a new customer joining at the back.
    void MoveForward();

    void Start() override { InitCustomers(); }

    static void Reflect(platform::TypeBuilder<CustomerLineup>& t) {
        t.Field("mainSpline", &CustomerLineup::mainSpline)
            .Field("customerTemplate", &CustomerLineup::customerTemplate)
            .Field("spawnPos", &CustomerLineup::spawnPos)
            .Field("customersNode", &CustomerLineup::customersNode)
            .Field("nodes", &CustomerLineup::nodes);
    }

  private:
    // A new queuing customer under `customersNode` at a world position; null without a template.
    Customer* SpawnCustomer(const platform::Vec3& position);
};

}  // namespace sw::game
