/*
 * Detaches the object first, so that what is kept across scene loads is a root object.
 */
#include "framework/core/GlobalObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Fenn {

void GlobalObject::Awake() {
    transform()->SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(gameObject());
}

}  // namespace Fenn
