#pragma once
// Scene dump: the scene tree as text for the app's --dump FILE and for end-to-end checks.
// One line per object, children indented by two spaces:
//   Name [active|inactive|hidden] rect=(x, y, w, h) <describe() of each Describable component>
// "inactive": its own flag is off; "hidden": on, but a parent is off. rect is the world rect
// of a RectTransform (absent for plain objects). Numbers have at most two decimals.
#include <filesystem>
#include <string>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Components with something to show in a dump (a label's text, a toggle's state...).
class Describable {
public:
    virtual ~Describable() = default;
    virtual std::string describe() const = 0;
};

// A number as dumps write it: two decimals at most, no trailing zeros, no "-0".
std::string dumpNumber(float v);

std::string dumpObject(const GameObject& go, int depth = 0);
// "scene NAME" then its roots.
std::string dumpScene(const Scene& scene);
// The active scene, then the persistent one when it has objects.
std::string dumpScenes(Engine& engine);
bool writeSceneDump(Engine& engine, const std::filesystem::path& path);

}  // namespace engine
