/*
 * Fills the tables through which the interpreter, world, input, graphics, audio and buffer code
 * reach the resources, the running room and the debugger. One public installer calls the local
 * ones and those of the neighbouring wiring modules, then sets the smaller tables itself with
 * lambdas. Those lambdas look up rooms, surfaces and header fields on each call, so they follow
 * the game as it changes. The listing function reports what is still empty, and a separate test
 * tells which of those names are meant to be so.
 */
#include "app/wiring_physics.h"
#include "physics/physics_host.h"
#include "app/wiring_upper.h"
#include "app/wiring_debug.h"
#include "graphics/overlay_host.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/entry.h"
#include "app/wiring_particles.h"
#include "app/wiring_skeleton.h"
#include "audio/audio_host.h"
#include "app/wiring_objects.h"
#include "app/wiring_net.h"
#include "debug/debugger.h"
#include "ds/buffer_surface.h"
#include "ds/buffer_vertex.h"
#include "graphics/vertex/vertex_buffer.h"
#include "graphics/vertex/vertex_format.h"
#include "ds/file_builtins.h"
#include "graphics/backend.h"
#include "graphics/camera_host.h"
#include "graphics/d3d/d3d_host.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "platform/frame_timer.h"
#include "platform/profile_hooks.h"
#include "resources/room.h"
#include "resources/room_runtime_hooks.h"
#include "input/input_events.h"
#include "object_runtime/js_object.h"
#include "object_runtime/js_services.h"
#include "object_runtime/js_vm_services.h"
#include "ds/ds_compare.h"
#include "resources/code_chunks.h"
#include "resources/event.h"
#include "resources/game_header.h"
#include "resources/object.h"
#include "resources/script.h"
#include "values/instance.h"
#include "vm/vm_hosts.h"
#include "world/camera.h"
#include "world/render_pass.h"
#include "world/run.h"
#include "world/run_state.h"
#include "world/world_host.h"
#include "world/surface_cameras.h"
#include "world/world_internal.h"

namespace {

// Entries left empty on purpose: their callers take a "none" path that is
// this program's behaviour, or the provider fills them later itself.
constexpr const char* kExplicitlyAbsent[] = {
    // No open-file dialog: without a game file the loader ends the process.
    "LoaderServices.askForGameFile",
    // Start-up reads the options INI's settings itself.
    "LoaderServices.iniLoaded",
    // The display mode is never changed: the game runs in the desktop's.
    "LoaderServices.setDisplayMode",
    // Textures are made on first use, not all at start-up.
    "LoaderServices.backgroundInitTextures",
    "LoaderServices.spriteInitTextures",
    "LoaderServices.fontInitTextures",
    // A texture page's value word has no use on this platform.
    "LoaderServices.textureSetValue",
    // The reporter's own dialog and its flush-and-exit ending.
    "ErrorHooks.showDialog",
    "ErrorHooks.exitProcess",
    // The reliable datagrams run on the engine clock; their sender goes in
    // when the network family registers its built-ins.
    "ReliableUdpIo.now",
    "ReliableUdpIo.sendRaw",
    // Declared by the object runtime when its operator built-ins register.
    "VMPlainObjectHooks.getOwnProperty",
    "VMPlainObjectHooks.defineOwnProperty",
    "VMPlainObjectHooks.arrayGetOwnProperty",
    "VMPlainObjectHooks.arrayLength",
    "VMPlainObjectHooks.arrayElements",
};

// Returns the number of matches, not the number stored, so the result can exceed the capacity.
// With room for 2 and 3 matching instances, the first two are written and 3 is returned; the
// caller can then retry with a larger array. A capacity of 0 only counts and never touches the
// array.
int GatherInstances(int target, CInstance** out, int capacity) {
    CInstanceIterator it;
    it.Init(target, nullptr, nullptr, false);
    int count = 0;
    for (CInstance* i; (i = it.Next()) != nullptr; it.Advance(), ++count)
        if (count < capacity) out[count] = i;
    return count;
}

void InstallResources() {
    VMResourcesHost& h = VM_ResourcesHost();
    h.scriptCode = [](int index) -> CCode* {
        CScript* script = Script_Data(index);
        return script ? script->GetCode() : nullptr;
    };
    h.scriptExists = Script_Exists;
    h.scriptFindByName = Script_FindByName;
    h.scriptData = Script_Data;
    h.scriptName = [](const CScript* script) -> const char* { return script->name; };
    h.stringTableEntry = [](uint32_t index, uint32_t* length) -> const char* {
        const char* text = String_Get(static_cast<int>(index));
        // The length is written only if the text exists and the caller asked for it. It counts
        // bytes up to the terminating zero, not characters.
        if (text && length) *length = static_cast<uint32_t>(std::strlen(text));
        return text;
    };
    h.objectName = [](int index) -> const char* {
        const CObject* object = Object_Data(index);
        // The pointer leads into the object's own name string, so it must not be kept beyond the
        // object or a change of its name.
        return object ? object->name.c_str() : nullptr;
    };
    h.objectParent = [](int index) {
        const CObject* object = Object_Data(index);
        // A parent index that names no existing object is reported as -1, the same as a missing
        // object, so a caller that climbs the parents can stop at -1.
        return object && Object_Exists(object->parentIndex) ? object->parentIndex : -1;
    };
    // The result tells whether the object exists, not what the callback returned: an object
    // without instances still gives true.
    h.forEachObjectInstance = [](int index, bool (*fn)(CInstance*, void*), void* ctx) {
        CObject* object = Object_Data(index);
        if (!object) return false;
        CObject_ForEachInstance(object, fn, ctx);
        return true;
    };
    h.currentEvent = [](int* type, int* subtype, int* object) {
        const CurrentEvent& e = Event_Current();
        *type = e.type;
        *subtype = e.subtype;
        *object = e.object;
    };
    h.eventPerform = Event_Perform;
    h.eventPerformAll = Event_PerformAll;
    h.eventPerformAsObject = Event_PerformAsObject;
    // This entry and the header entries below read the header when called, so they can be
    // installed before it is loaded; a value copied here would stay as it was at installation.
    h.isVersion2 = [] { return Header().version2; };
    h.gameId = [] { return static_cast<int32_t>(Header().gameId); };
    h.gameDisplayName = [] { return Header().displayName.c_str(); };
    h.gameProjectName = [] { return Header().projectName.c_str(); };
    h.headerDebugByte = [] { return static_cast<uint32_t>(Header().debugByte); };
    h.roomOrderEnds = [](int32_t* first, int32_t* last) {
        // An empty order gives -1 for both ends, because front and back may not be called on an
        // empty vector. An order of 5, 2, 9 gives 5 and 9.
        const std::vector<int>& order = Room_Order();
        *first = order.empty() ? -1 : order.front();
        *last = order.empty() ? -1 : order.back();
    };
}

void InstallWorld() {
    VMWorldHost& h = VM_WorldHost();
    h.gatherInstances = GatherInstances;
    h.firstActiveInstance = Run_FirstActiveInstance;
    h.pendingActivationCount = Run_PendingActivationCount;
    h.pendingActivation = Run_PendingActivation;
    h.pendingObjectChangeCount = Run_PendingObjectChangeCount;
    h.pendingObjectChange = Run_PendingObjectChange;
    h.addDepthChange = Run_AddDepthChange;
}

void InstallGraphicsCameras() {
    GraphicsCameraHost& h = Graphics_CameraHost();
    h.getActive = Room_GetActiveCameraView;
    h.restoreActive = Room_RestoreActiveCameraView;
    // The camera manager is fetched at the call, not at installation. The lambda also turns a
    // member function into the plain function the table holds.
    h.clearActive = [] { Camera_Manager().ClearActiveCamera(); };
    h.setDefaultArea = Room_SetDefaultCameraArea;
    h.activeNot2D = Room_ActiveCameraNot2D;
    h.inGuiPass = Room_InGUIPass;
    h.setGuiProjection = Room_SetGUIProjection;
}

void InstallInput() {
    InputWorldHost& h = Input_WorldHost();
    h.advanceEventStamp = Run_AdvanceEventStamp;
    h.setEventData = [](int32_t mapId) { Run_GameState().eventData = mapId; };
    h.debuggerDialogBegin = Debug_StartThread;
    h.debuggerDialogEnd = Debug_StopThread;
    h.debuggerEvent = [](const char* what) {
        // Events are passed on only while a debugger is connected, the game is of the newer
        // version and the header's debug byte is 0. The text is an argument of "%s", so percent
        // signs in it do no harm.
        if (Debug_IsConnected() && Header().version2 && Header().debugByte == 0) Debug_AddEvent(1, "%s", what);
    };
}

}  // namespace

// This table is filled from two places: the conversions, comparisons and property access here, the
// constructors and error throwing in Wiring_InstallObjectCallHosts. Neither clears it first, and
// neither may start to, or it would wipe the other's entries.
void InstallObjectRuntime() {
    VMObjectRuntimeHost& h = VM_ObjectRuntimeHost();
    h.toObject = JSVM_ToObject;
    h.toNumber = JSVM_ToNumber;
    h.toPrimitive = JSVM_ToPrimitive;
    h.toString = JSVM_ToString;
    h.toBoolean = JSVM_ToBoolean;
    h.toInt32 = JSVM_ToInt32;
    h.toUint32 = JSVM_ToUint32;
    h.relationalCompare = JSVM_RelationalCompare;
    h.abstractEquals = JSVM_AbstractEquals;
    h.strictEquals = JSVM_StrictEquals;
    h.hasProperty = JSVM_HasProperty;
    h.keyGet = JSVM_KeyGet;
    h.keyPut = JSVM_KeyPut;
    h.keyDelete = JSVM_KeyDelete;
    h.textProperty = JSVM_TextProperty;
    h.textThis = JSVM_TextThis;
    h.textLength = JSVM_TextLength;
    h.callGetter = JS_CallGetter;
    h.callSetter = JS_CallSetter;
    h.canPut = JS_CanPut;
    // The table's entry has two parameters, so the lambda supplies the third argument of
    // JS_Delete, which is false for each call made this way.
    h.deleteProperty = [](KXObjectBase* object, const char* name) { return JS_Delete(object, name, false); };
}

void Wiring_InstallUpperHosts() {
    Wiring_InstallPhysicsHosts();
    InstallObjectRuntime();
    InstallResources();
    // This wraps the loader's createGlobalObject, keeping the function it finds there at this
    // moment. The loader's own entry must therefore be set before this call; an assignment made
    // later would replace the wrapper, and the standard constructors would not be published
    // through it.
    Wiring_InstallObjectCallHosts();
    InstallWorld();
    InstallInput();
    Wiring_InstallParticleHost();
    Wiring_InstallSkeletonHost();
    VM_DataStructuresHost().compareValues = [](const KXValue& a, const KXValue& b, double epsilon) {
        return DS_CompareValues(a, b, epsilon);
    };
    World_Host().debugUpdate = Debug_Update;
    // The world's events go in under the fixed kind 2, while the ThreeD_Host entry below passes on
    // the kind its caller gives.
    World_Host().debugEvent = [](const char* text) { Debug_AddEvent(2, "%s", text); };
    Wiring_InstallNetHosts();
    Wiring_InstallDebugger();
    ThreeD_Host().addDebugEvent = [](int kind, const char* text) { Debug_AddEvent(kind, "%s", text); };
    InstallGraphicsCameras();
    Audio_Host().setDebugOverlayFlags = [](uint32_t flags) { Startup_Settings().debugOverlayFlags = flags; };
    Audio_Host().fadeFrameRate = []() -> int32_t {
        if (Header().version2) return static_cast<int32_t>(GameFrameTimer().GetFPS());
        double speed = 30;
        // The speed is set to 30 again when the field cannot be read, so the result does not
        // depend on what a failed read left in the variable. The cast below drops the fraction:
        // 29.97 becomes 29.
        if (Run_Room && !RoomFields_Get(Run_Room->fields, RoomField::Speed, 0, &speed)) speed = 30;
        return static_cast<int32_t>(speed);
    };
    // Hands out the address of the program's argument list, not a copy, and the added const keeps
    // the receiver from changing it.
    File_Host().arguments = [] { return static_cast<const std::vector<std::string>*>(&ArgumentList()); };
    BufferSurfaceHost& surfaces = Buffer_SurfaceHost();
    surfaces.size = [](int32_t id, int32_t* width, int32_t* height) {
        const CSurface* s = Surface_Find(id);
        // On false the width and height are left as they were, so the caller must test the result
        // before using them.
        if (s == nullptr) return false;
        *width = s->width;
        *height = s->height;
        return true;
    };
    surfaces.readPixels = [](int32_t id) {
        const CSurface* s = Surface_Find(id);
        // Reads the whole surface, from 0, 0 over its full width and height. An unknown id gives
        // an empty vector.
        return s ? Surface_GrabPixels(id, 0, 0, s->width, s->height) : std::vector<uint8_t>{};
    };
    surfaces.writePixels = [](int32_t id, const uint8_t* pixels, int32_t width, int32_t height) {
        GR_Texture_WritePixels(pixels, Texture_GetGRTexture(Surface_GetTexture(id)), 0, 0, width, height);
    };
    Buffer_VertexHost().find = [](int32_t id, VertexBufferView* out) {
        // The view that is filled below owns nothing: its data pointer leads into the vertex
        // buffer's own vector. It must be used before that buffer is resized or deleted.
        const CVertexBuffer* vb = VertexBuffer_Get(id);
        if (!vb) return false;
        // Whether there is a format is judged by the index alone. An index other than -1 that is
        // not found gives hasFormat true with a vertexSize of 0, so the size has to be tested
        // before dividing by it.
        const CVertexFormat* f = VertexFormat_Find(vb->contentFormat);
        out->frozen = vb->frozen;
        out->vertexCount = vb->vertexCount;
        out->hasFormat = vb->contentFormat != -1;
        out->vertexSize = f ? f->byteSize : 0;
        out->data = vb->data.data();
        out->dataSize = static_cast<int64_t>(vb->data.size());
        return true;
    };
}

// Unlike the listing for the floors, this one filters nothing: entries that are empty on purpose
// are listed too, and the caller can sort them out with Wiring_IsExplicitlyAbsent. Names are added
// to the caller's list, and a table newly wired here needs its own line.
void Wiring_ListEmptyUpperHosts(std::vector<std::string>& out) {
    VM_ResourcesHost().ListEmpty(out);
    VM_WorldHost().ListEmpty(out);
    VM_ObjectRuntimeHost().ListEmpty(out);
    Wiring_ListEmptyObjectCallHosts(out);
    VM_ExtensionHost().ListEmpty(out);
    VM_DataStructuresHost().ListEmpty(out);
    World_Host().ListEmpty(out);
    Wiring_ListEmptyNetHosts(out);
    ThreeD_Host().ListEmpty(out);
    Graphics_CameraHost().ListEmpty(out);
    Room_RuntimeHooks().ListEmpty(out);
    File_Host().ListEmpty(out);
    Buffer_SurfaceHost().ListEmpty(out);
    Buffer_VertexHost().ListEmpty(out);
    Audio_Host().ListEmpty(out);
    Input_WorldHost().ListEmpty(out);
    // The physics wiring has no listing function of its own, so its table is asked directly.
    Physics_Host().ListEmpty(out);
    Wiring_ListEmptyParticleHost(out);
    Wiring_ListEmptySkeletonHost(out);
    Overlay_Host().ListEmpty(out);
    Profile_Hooks().ListEmpty(out);
}

// The name must match in full, table included: "LoaderServices.iniLoaded" gives true, "iniLoaded"
// alone gives false. The list holds C strings, but comparing them with a std::string compares the
// text, not the pointers.
bool Wiring_IsExplicitlyAbsent(const std::string& entry) {
    return std::find(std::begin(kExplicitlyAbsent), std::end(kExplicitlyAbsent), entry) != std::end(kExplicitlyAbsent);
}
