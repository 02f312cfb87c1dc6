#pragma once
// Marks the root of an object made of several parts, so that picking any part in an authoring tool
// picks the whole. It does nothing at run time.

#include "platform/core/Behaviour.h"

namespace sw::lib {

class SelectionBase : public platform::Behaviour {};

}  // namespace sw::lib
