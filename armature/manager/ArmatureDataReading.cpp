// The reader of armature data files, the XML that the exporter writes:
//   <root> <armatures> <armature name> <b name parent x y kX kY cX cY z alpha…> <d name isArmature/>
//          <animations> <animation name> <mov name dr to drTW lp twE> <b name sc dl> <f …/>
//          <TextureAtlas> <SubTexture name pX pY width height> <con> <con_vt x y/>
// Angles come in degrees with y down; records keep radians with y up. Bones are made relative to
// their parent bone and key frames to their parent's key frame and to the bone's rest pose.

#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/BoneData.h"
#include "armature/datas/ContourData.h"
#include "armature/datas/DisplayData.h"
#include "armature/datas/FrameData.h"
#include "armature/datas/MovementBoneData.h"
#include "armature/datas/MovementData.h"
#include "armature/datas/TextureData.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/utils/TransformHelp.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace Kelvra::KvArmature {

namespace {

using tinyxml2::XMLElement;

// Degrees of the data file to radians (the exporter's single-precision factor).
constexpr float kDegreesToRadians = 0.017453292f;

// The most frames a movement or one bone's track lasts. Playback counts frames on float clocks,
// which hold whole frames exactly up to 2^24, and sums and subtracts key-frame lengths in int.
constexpr int64_t kMaxFrames = int64_t(1) << 24;

// A length in frames as it is kept: a negative one is 0, and one that would take its track past
// kMaxFrames, `before` frames being taken already, is cut to what is left.
int heldLength(int64_t length, int64_t before) {
    return static_cast<int>(std::clamp<int64_t>(length, 0, std::max<int64_t>(0, kMaxFrames - before)));
}

// Each child element named `name`, in document order.
template <class Fn>
void forEachChild(const XMLElement* parent, const char* name, Fn fn) {
    if (!parent) return;
    for (const XMLElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name))
        fn(child);
}

// The first child named `name` whose "name" attribute is `wanted`, or null.
const XMLElement* childNamed(const XMLElement* parent, const char* name, const char* wanted) {
    if (!parent || !wanted) return nullptr;
    for (const XMLElement* child = parent->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        const char* childName = child->Attribute("name");
        if (childName && std::strcmp(childName, wanted) == 0) return child;
    }
    return nullptr;
}

std::string textOf(const XMLElement* element, const char* attribute) {
    const char* text = element->Attribute(attribute);
    return text ? text : "";
}

// The float or integer attribute into `field`, which keeps its value when the attribute is
// missing or does not read as a number.
void readFloat(const XMLElement* element, const char* attribute, float& field) {
    element->QueryFloatAttribute(attribute, &field);
}
void readInt(const XMLElement* element, const char* attribute, int& field) { element->QueryIntAttribute(attribute, &field); }

// A colour percentage to 0..255: times 255, divided by 100 toward zero, then held to 0..255, so
// that 101 % does not wrap to an opacity of 1 when it reaches a sprite's 8-bit colour.
void readPercent(const XMLElement* element, const char* attribute, int& field) {
    int percent = 0;
    if (element->QueryIntAttribute(attribute, &percent) != tinyxml2::XML_SUCCESS) return;
    const int64_t scaled = static_cast<int64_t>(percent) * 255 / 100;
    field = static_cast<int>(std::clamp<int64_t>(scaled, 0, 255));
}

// An easing: the text "NaN" means no tweening (10000); other text is read as a float.
void readEasing(const XMLElement* element, float& field) {
    const char* text = element->Attribute("twE");
    if (!text) return;
    if (std::strcmp(text, "NaN") == 0) {
        field = MovementData::kNoTweenEasing;
        return;
    }
    element->QueryFloatAttribute("twE", &field);
}

// Position and skews of a "b" or "f", converted: y negated, degrees to radians, kY negated.
void readPlacement(const XMLElement* element, Node& node) {
    float y = 0, kX = 0, kY = 0;
    readFloat(element, "x", node.x);
    readFloat(element, "y", y);
    readFloat(element, "kX", kX);
    readFloat(element, "kY", kY);
    node.y = -y;
    node.skewX = kX * kDegreesToRadians;
    node.skewY = -kY * kDegreesToRadians;
}

void readColour(const XMLElement* element, Node& node) {
    readPercent(element, "alpha", node.alpha);
    readPercent(element, "red", node.red);
    readPercent(element, "green", node.green);
    readPercent(element, "blue", node.blue);
}

// Reads and parses a data file into `document`; false, with a log line, when it cannot.
bool loadDocument(const std::string& path, tinyxml2::XMLDocument& document) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    unsigned long size = 0;
    unsigned char* data = files->getCrpytFileData(fullPath.c_str(), "rb", &size, 3);
    if (!data) {
        engine::log("ArmatureDataManager: cannot read the data file %s", path.c_str());
        return false;
    }
    // Exactly the returned length: a buffer no step changed has no terminator.
    const tinyxml2::XMLError result = document.Parse(reinterpret_cast<const char*>(data), size);
    delete[] data;
    if (result != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        engine::log("ArmatureDataManager: the data file %s is not well-formed XML (%s)", path.c_str(),
                    document.ErrorStr());
        return false;
    }
    return true;
}

// Logs an element that the reader skips because it has no "name".
void skipUnnamed(const char* element, const std::string& path) {
    engine::log("ArmatureDataManager: %s: a <%s> without a name is skipped", path.c_str(), element);
}

} // namespace

void ArmatureDataManager::addDataFromXML(ArmatureFileInfo* fileInfo) {
    if (!fileInfo || !m_armatureDatas) return;
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!loadDocument(fileInfo->xmlPath, document)) return;
    const XMLElement* root = document.RootElement();
    forEachChild(root->FirstChildElement("armatures"), "armature",
                 [&](const XMLElement* armature) { decodeArmature(armature, fileInfo); });
    forEachChild(root->FirstChildElement("animations"), "animation",
                 [&](const XMLElement* animation) { decodeAnimation(animation, fileInfo); });
    forEachChild(root->FirstChildElement("TextureAtlas"), "SubTexture", [&](const XMLElement* texture) {
        TextureData* data = decodeTexture(texture, fileInfo);
        registerFrom(m_textureDatas, m_textureSources, data, data->name, fileInfo->xmlPath);
    });
}

void ArmatureDataManager::addTextureDataFromXML(const std::string& path) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!loadDocument(path, document)) return;
    forEachChild(document.RootElement()->FirstChildElement("TextureAtlas"), "SubTexture",
                 [&](const XMLElement* texture) { decodeTexture(texture, nullptr); });
}

void ArmatureDataManager::decodeArmature(const XMLElement* armatureElement, ArmatureFileInfo* fileInfo) {
    const char* name = armatureElement->Attribute("name");
    if (!name) return skipUnnamed("armature", fileInfo->xmlPath);
    // The first registration of a name wins, across files.
    if (m_armatureDatas->objectForKey(name)) return;
    ArmatureData* armature = ArmatureData::create();
    armature->setName(name);
    registerFrom(m_armatureDatas, m_armatureSources, armature, name, fileInfo->xmlPath);
    fileInfo->armatureNames.push_back(name);
    forEachChild(armatureElement, "b", [&](const XMLElement* boneElement) {
        const char* boneName = boneElement->Attribute("name");
        if (!boneName) return skipUnnamed("b", fileInfo->xmlPath);
        if (armature->getBoneDatas()->objectForKey(boneName)) return;
        const XMLElement* parentElement = childNamed(armatureElement, "b", boneElement->Attribute("parent"));
        BoneData* bone = decodeBone(boneElement, parentElement);
        armature->getBoneDatas()->setObject(bone, bone->name);
    });
}

BoneData* ArmatureDataManager::decodeBone(const XMLElement* boneElement, const XMLElement* parentElement) {
    BoneData* bone = BoneData::create();
    bone->name = textOf(boneElement, "name");
    bone->parentName = textOf(boneElement, "parent");
    readPlacement(boneElement, *bone);
    readFloat(boneElement, "cX", bone->scaleX);
    readFloat(boneElement, "cY", bone->scaleY);
    readInt(boneElement, "z", bone->z);
    readColour(boneElement, *bone);
    if (parentElement) {
        Node parent;
        readPlacement(parentElement, parent);
        TransformHelp::transformFromParent(bone, &parent);
    }
    forEachChild(boneElement, "d", [&](const XMLElement* display) { decodeBoneDisplay(display, bone); });
    return bone;
}

void ArmatureDataManager::decodeBoneDisplay(const XMLElement* displayElement, BoneData* bone) {
    DisplayData* display = DisplayData::create();
    display->name = textOf(displayElement, "name");
    int isArmature = 0;
    readInt(displayElement, "isArmature", isArmature);
    display->isArmature = isArmature != 0 ? 1 : 0;
    bone->displayDataList->addObject(display);
}

void ArmatureDataManager::decodeAnimation(const XMLElement* animationElement, ArmatureFileInfo* fileInfo) {
    const char* name = animationElement->Attribute("name");
    if (!name) return skipUnnamed("animation", fileInfo->xmlPath);
    if (m_animationDatas->objectForKey(name)) return;
    AnimationData* animation = AnimationData::create();
    registerFrom(m_animationDatas, m_animationSources, animation, name, fileInfo->xmlPath);
    animation->setName(name);
    fileInfo->animationNames.push_back(name);
    // The animation moves the bones of the armature of its own name.
    const ArmatureData* armature = getArmatureData(name);
    forEachChild(animationElement, "mov", [&](const XMLElement* movement) {
        if (!movement->Attribute("name")) return skipUnnamed("mov", fileInfo->xmlPath);
        decodeMovement(movement, animation, armature);
    });
}

void ArmatureDataManager::decodeMovement(const XMLElement* movementElement, AnimationData* animation,
                                         const ArmatureData* armature) {
    MovementData* movement = MovementData::create();
    animation->addMovment(textOf(movementElement, "name"), movement);
    int duration = movement->getDuration(), durationTo = movement->getDurationTo();
    int durationTween = movement->getDurationTween(), loop = movement->getLoop() ? 1 : 0;
    float easing = movement->getTweenEasing();
    readInt(movementElement, "dr", duration);
    readInt(movementElement, "to", durationTo);
    readInt(movementElement, "drTW", durationTween);
    readInt(movementElement, "lp", loop);
    readEasing(movementElement, easing);
    const int length = heldLength(duration, 0);
    if (length != duration) {
        engine::log("ArmatureDataManager: movement %s of %s lasts %d frames; it is read as %d",
                    textOf(movementElement, "name").c_str(), animation->getName().c_str(), duration, length);
        duration = length;
    }
    movement->setDuration(duration);
    movement->setDurationTo(durationTo);
    movement->setDurationTween(durationTween);
    movement->setLoop(loop != 0);
    movement->setTweenEasing(easing);

    forEachChild(movementElement, "b", [&](const XMLElement* trackElement) {
        const char* boneName = trackElement->Attribute("name");
        if (!boneName || movement->getMovementBoneData(boneName)) return; // the first track of a name wins
        const BoneData* bone = armature ? armature->getBoneData(boneName) : nullptr;
        if (!bone) {
            // Without the bone's rest pose the frames cannot be read; playback finds no bone for it anyway.
            engine::log("ArmatureDataManager: movement %s of %s moves a bone %s that the armature lacks",
                        textOf(movementElement, "name").c_str(), animation->getName().c_str(), boneName);
            return;
        }
        const XMLElement* parentTrack =
            bone->parentName.empty() ? nullptr : childNamed(movementElement, "b", bone->parentName.c_str());
        movement->addMovementBoneData(decodeMovementBone(trackElement, parentTrack, bone), boneName);
    });
}

MovementBoneData* ArmatureDataManager::decodeMovementBone(const XMLElement* trackElement,
                                                          const XMLElement* parentTrackElement,
                                                          const BoneData* bone) {
    MovementBoneData* track = MovementBoneData::create();
    float scale = track->getScale(), delay = track->getDelay();
    readFloat(trackElement, "sc", scale);
    readFloat(trackElement, "dl", delay);
    if (delay > 0) delay -= 1;
    track->setScale(scale);
    track->setDelay(delay);

    // Each own frame pairs with the parent frame whose span holds the frame's start; past the
    // parent track's end, its last frame stands.
    std::vector<const XMLElement*> parentFrames;
    forEachChild(parentTrackElement, "f", [&](const XMLElement* f) { parentFrames.push_back(f); });
    int64_t start = 0;    // start of the current own frame, in frames
    std::size_t next = 0; // next parent frame to take
    const XMLElement* current = nullptr;
    int64_t currentStart = 0;
    int currentLength = 0;
    forEachChild(trackElement, "f", [&](const XMLElement* frameElement) {
        while (next < parentFrames.size()) {
            if (current && currentStart <= start && start < currentStart + currentLength) break;
            currentStart += currentLength;
            current = parentFrames[next];
            readInt(current, "dr", currentLength); // a parent frame without "dr" keeps the length before it
            currentLength = heldLength(currentLength, currentStart); // as the parent's own track keeps it
            ++next;
        }
        FrameData* frame = decodeFrame(frameElement, current, bone);
        const int length = heldLength(frame->duration, start);
        if (length != frame->duration) {
            engine::log("ArmatureDataManager: key frame %d of bone %s lasts %d frames; it is read as %d (a track "
                        "lasts 0 to %lld frames)",
                        track->getLength() + 1, bone->name.c_str(), frame->duration, length,
                        static_cast<long long>(kMaxFrames));
            frame->duration = length;
        }
        track->addFrame(frame);
        start += frame->duration;
    });
    return track;
}

FrameData* ArmatureDataManager::decodeFrame(const XMLElement* frameElement, const XMLElement* parentFrameElement,
                                            const BoneData* bone) {
    FrameData* frame = FrameData::create();
    frame->movement = textOf(frameElement, "mov");
    frame->event = textOf(frameElement, "evt");
    frame->sound = textOf(frameElement, "sd");
    frame->soundEffect = textOf(frameElement, "sdE");
    readPlacement(frameElement, *frame);
    readFloat(frameElement, "cX", frame->scaleX);
    readFloat(frameElement, "cY", frame->scaleY);
    readInt(frameElement, "dr", frame->duration);
    readColour(frameElement, *frame);
    readInt(frameElement, "dI", frame->displayIndex);
    readInt(frameElement, "z", frame->z);
    frame->tweenEasing = MovementData::kNoTweenEasing;
    readEasing(frameElement, frame->tweenEasing);
    if (parentFrameElement) {
        Node parent;
        readPlacement(parentFrameElement, parent);
        TransformHelp::transformFromParent(frame, &parent);
    }
    // A frame keeps the offset from the bone's rest pose, in the parent bone's space.
    frame->x -= bone->x;
    frame->y -= bone->y;
    frame->skewX -= bone->skewX;
    frame->skewY -= bone->skewY;
    return frame;
}

TextureData* ArmatureDataManager::decodeTexture(const XMLElement* textureElement, ArmatureFileInfo* fileInfo) {
    TextureData* texture = TextureData::create();
    if (const char* name = textureElement->Attribute("name")) {
        texture->name = name;
        if (fileInfo) fileInfo->textureNames.push_back(name);
    }
    readFloat(textureElement, "pX", texture->pivotX);
    readFloat(textureElement, "pY", texture->pivotY);
    readFloat(textureElement, "width", texture->width);
    readFloat(textureElement, "height", texture->height);
    forEachChild(textureElement, "con",
                 [&](const XMLElement* contour) { texture->addContourData(decodeContour(contour)); });
    return texture;
}

ContourData* ArmatureDataManager::decodeContour(const XMLElement* contourElement) {
    ContourData* contour = ContourData::create();
    forEachChild(contourElement, "con_vt", [&](const XMLElement* vertex) {
        float x = 0, y = 0;
        readFloat(vertex, "x", x);
        readFloat(vertex, "y", y);
        contour->addVertex(engine::Point(x, -y));
    });
    return contour;
}

} // namespace Kelvra::KvArmature
