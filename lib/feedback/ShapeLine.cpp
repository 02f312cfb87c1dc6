#include "lib/feedback/ShapeLine.h"

namespace sw::lib {

void ShapeLine::Update() {
    platform::Line* shape = line.Get();
    const platform::Transform* a = pointA.Get();
    const platform::Transform* b = pointB.Get();
    if (!shape || !a || !b) return;
    // The line's points are in its own object's space; the ends are meant in the world.
    const platform::Transform& own = shape->GetTransform();
    shape->start = own.InverseTransformPoint(a->Position());
    shape->end = own.InverseTransformPoint(b->Position());
}

}  // namespace sw::lib
