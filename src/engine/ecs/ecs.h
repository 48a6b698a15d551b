// The entity-component framework.
#pragma once

#include "engine/ecs/collector.h"
#include "engine/ecs/component.h"
#include "engine/ecs/context.h"
#include "engine/ecs/ecs_error.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/entity_index.h"
#include "engine/ecs/entity_ref.h"
#include "engine/ecs/entity_span.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/ecs/reactive_system.h"
#include "engine/ecs/systems.h"
