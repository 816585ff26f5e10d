// A small atlas and skeleton shared by the skeleton kit's tests: two bones
// (root, arm turned 90 degrees at 10, 20), three slots, a default skin with a
// mesh and a bounding box and a "red" skin with a region, and two animations
// with events.
#pragma once

#include <memory>
#include <string>

#include "resources/skeleton/kit/skeleton_kit.h"

namespace kit_fixture {

// The text opens with a newline, which the reader has to skip before the first page, and a blank
// line separates the pages. The rotated hand_red takes 16 x 8 pixels from (32, 0), clear of the
// body's 20 x 20. Tests rely on these numbers for their texture coordinates.
inline const char* kAtlas = R"(
page1.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 20, 20
  orig: 20, 20
  offset: 0, 0
  index: -1
hand_red
  rotate: true
  xy: 32, 0
  size: 8, 16
  orig: 10, 16
  offset: 1, 0
  index: -1

page2.png
size: 16,16
format: RGBA8888
filter: Nearest,Nearest
repeat: xy
gem
  rotate: false
  xy: 0, 8
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: 2
)";

// Rotation and translation keys are added to the setup pose: "walk" ends with the arm at 90 + 90
// degrees and at (10 + 20, 20 + 10). The slot "hand" names an attachment that the default skin
// lacks, so it stays empty until "red" is set.
inline const char* kSkeleton = R"({
 "skeleton": {"spine": "3.8.99", "width": 100, "height": 100},
 "bones": [
   {"name": "root"},
   {"name": "arm", "parent": "root", "length": 50, "x": 10, "y": 20, "rotation": 90}
 ],
 "slots": [
   {"name": "body", "bone": "root", "attachment": "body"},
   {"name": "hand", "bone": "arm", "attachment": "hand", "color": "ff000080"},
   {"name": "hit", "bone": "arm", "attachment": "hitbox"}
 ],
 "skins": {
   "default": {
     "body": {"body": {"type": "mesh", "uvs": [0,0, 1,0, 1,1, 0,1], "triangles": [0,1,2, 2,3,0],
                       "vertices": [-10,-10, 10,-10, 10,10, -10,10], "hull": 4, "width": 20, "height": 20}},
     "hit": {"hitbox": {"type": "boundingbox", "vertexCount": 4, "vertices": [0,-5, 20,-5, 20,5, 0,5]}}
   },
   "red": {
     "hand": {"hand": {"path": "hand_red", "width": 10, "height": 16}}
   }
 },
 "events": {"step": {"int": 3, "string": "thud"}, "end": {}},
 "animations": {
   "walk": {
     "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                       "translate": [{"time": 0}, {"time": 1, "x": 20, "y": 10}]}},
     "events": [{"time": 0.5, "name": "step"}, {"time": 1, "name": "end"}]
   },
   "wave": {
     "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 2, "angle": -90}]}},
     "slots": {"hand": {"attachment": [{"time": 1, "name": null}]}},
     "events": [{"time": 1.5, "name": "step", "int": 7}]
   }
 }
})";

// Members are destroyed in reverse order, so the skeleton data goes before the atlas its
// attachments were read against. Keep the atlas declared first.
struct Loaded {
    std::unique_ptr<skel::Atlas> atlas;
    std::unique_ptr<skel::SkeletonData> data;
    std::string error;
};

// A null data pointer is the sign of failure, and error then holds the message of whichever reader
// gave up.
inline Loaded Load(const char* skeleton = kSkeleton, const char* atlas = kAtlas) {
    Loaded l;
    l.atlas = skel::Atlas::Parse(atlas, "", {}, &l.error);
    if (!l.atlas) return l;
    // The reader lives only for this call, so its message is copied out before returning.
    skel::SkeletonJson json(l.atlas.get());
    l.data = json.ReadSkeletonData(skeleton);
    if (!l.data) l.error = json.Error();
    return l;
}

}  // namespace kit_fixture
