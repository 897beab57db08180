#pragma once

#include <jsapi.h>

// The armature script classes, one group per file; each defines its classes on `ns` and returns
// false with an exception pending on failure. Parents come first: KvNode before BoneData,
// ProcessBase before KvAnimation, Bone before Armature.
namespace Kelvra::KvArmature::script {

// KvNode, BoneData, AnimationData, ArmatureData and ArmatureFileInfo; the movement and texture
// records on `records`, an object scripts cannot reach (they only travel between bindings).
bool defineDataClasses(JSContext* cx, JS::HandleObject ns, JS::HandleObject records);
// ProcessBase and KvAnimation.
bool defineProcessBaseClass(JSContext* cx, JS::HandleObject ns);
bool defineAnimationClass(JSContext* cx, JS::HandleObject ns);
// Bone.
bool defineBoneClass(JSContext* cx, JS::HandleObject ns);
// Armature.
bool defineArmatureClass(JSContext* cx, JS::HandleObject ns);
// ArmatureAnimationCallback.
bool defineCallbackClass(JSContext* cx, JS::HandleObject ns);
// BatchNode, BatchNodeManager and ArmatureDataManager.
bool defineBatchNodeClass(JSContext* cx, JS::HandleObject ns);
bool defineManagerClasses(JSContext* cx, JS::HandleObject ns);

// Drops the binding of a batch-node manager that is being destroyed.
void forgetBatchNodeManager(void* manager);

} // namespace Kelvra::KvArmature::script
