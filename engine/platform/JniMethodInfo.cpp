/*
 * Deletes the local class reference and nulls it against a second delete.
 */
#include "engine/platform/JniMethodInfo.h"

namespace engine {

void JniMethodInfo::release() {
    if (env && classID) env->DeleteLocalRef(classID);
    classID = nullptr;
}

} // namespace engine
