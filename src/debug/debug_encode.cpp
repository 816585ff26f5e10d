// The value and state encodings of the debugger's replies.
#include "debug/debug_internal.h"
#include "debug/debugger.h"

#include "ds/ds_tables.h"
#include "graphics/gpu_state.h"
#include "graphics/graphics.h"
#include "graphics/surface.h"
#include "graphics/texture_table.h"
#include "platform/console.h"
#include "resources/game_header.h"
#include "resources/room.h"
#include "resources/sprite.h"
#include "values/array_watch.h"
#include "values/instance.h"
#include "values/object_base.h"
#include "values/value.h"
#include "values/variables.h"
#include "vm/builtins/variable_host.h"
#include "vm/vm.h"
#include "world/run.h"

#include <algorithm>
#include <cstring>

// The address of the bytecode serves as the identity of a piece of code in the replies. It is
// widened to 64 bits so that the field has one size whatever the width of a pointer.
uint64_t Debug_CodeAddress(const uint8_t* codeBytes) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(codeBytes));
}

void Debug_WriteValue(DebugWriter& out, const KXValue* v) {
    // The whole kind word is sent, but the switch below ignores its top four bits, so a value with
    // flags up there is still encoded by its basic kind.
    out.U32(v->kind);
    switch (v->kind & 0x0FFFFFFFu) {
        case VALUE_REAL:
        case VALUE_BOOL:
            out.F64(v->val);
            break;
        case VALUE_STRING:
            out.String(v->pRefString ? v->pRefString->m_Thing : nullptr);
            break;
        case VALUE_ARRAY:
            // The client may send the handle back (command 12): it is
            // resolved only while the array lives.
            ArrayWatch_Add(v->pRefArray);
            out.U64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(v->ptr)));
            break;
        case VALUE_PTR:
        case VALUE_OBJECT:
            out.U64(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(v->ptr)));
            break;
        case VALUE_INT32:
            out.S32(v->v32);
            break;
        case VALUE_INT64:
            out.U64(static_cast<uint64_t>(v->v64));
            break;
        // Other kinds, an unset value among them, consist of the kind word alone. The client must
        // therefore work out the length of the payload from the kind.
        default:
            break;
    }
}

namespace {

// Writes a counted list of {id, value} from an object's variables.
void WriteVariables(DebugWriter& out, const KXObjectBase* object, bool wanted, bool withUnset, int32_t base) {
    // The number of variables is known only after the walk, so a 0 is written first and patched at
    // the end. When the list is not wanted or there is no object, that 0 remains and reads as an
    // empty list.
    const size_t countAt = out.Size();
    out.U32(0);
    if (!wanted || object == nullptr) return;
    uint32_t n = 0;
    object->ForEachVariable([&](int32_t slot, const KXValue* value) {
        // Only the low 24 bits decide whether a value is unset, so flags in the top byte do not
        // hide it. Skipped values are not counted either.
        if (!withUnset && (value->kind & 0x00FFFFFFu) == VALUE_UNSET) return;
        // The base shifts a slot into the numbering the client expects: slot 3 with a base of 100
        // is sent as 103.
        out.S32(slot + base);
        Debug_WriteValue(out, value);
        ++n;
    });
    out.PatchU32(countAt, n);
}

int32_t IdOf(const CInstance* inst) { return inst ? inst->i_id : 0; }

}  // namespace

void Debug_WriteLocals(DebugWriter& out, const KXObjectBase* locals, bool wanted) {
    // Locals are listed with their unset entries, so a variable that has not been assigned yet
    // still shows up, under its plain slot number.
    WriteVariables(out, locals, wanted, true, 0);
}

void Debug_WriteInstanceVariables(DebugWriter& out, const CInstance* instance, bool wanted, int32_t idBase) {
    // Unset instance variables are left out, unlike unset locals.
    WriteVariables(out, instance, wanted, false, idBase);
}

void Debug_WriteGlobals(DebugWriter& out, bool wanted) {
    const size_t countAt = out.Size();
    out.U32(0);
    if (!wanted || g_pGlobal == nullptr) return;
    const bool names = Header().version2;
    uint32_t n = 0;
    g_pGlobal->ForEachVariable([&](int32_t slot, const KXValue* value) {
        if ((value->kind & 0x00FFFFFFu) == VALUE_UNSET) return;
        out.S32(slot);
        if (names) {
            // A name is sent only when this call returns true for the slot. Otherwise a zero word
            // takes its place, so the entry keeps its slot, name and value order.
            if (Debug_MarkGlobalNameSent(slot)) {
                // The lookup works with variable ids, which start at VARIABLE_USER_BASE, while the
                // walk supplies slots counted from 0.
                const char* name = Variable_GetNameByScope(nullptr, VARIABLE_SCOPE_GLOBAL, slot + VARIABLE_USER_BASE);
                out.String(name);
                DebugConsole().Output("Sending global name: varind:%d name:%s\n", slot, name ? name : "<null>");
            } else {
                out.U32(0);
            }
        }
        Debug_WriteValue(out, value);
        ++n;
    });
    out.PatchU32(countAt, n);
}

namespace {

// Fields 57 to 74: the instance's physics body, read as the phy_ built-in
// variables read it. The fields that follow the room's world (positions,
// velocities in pixels, centre of mass) are 0 without a world; the body's
// own fields keep their values. No body: eighteen zero words.
void WritePhysicsBody(DebugWriter& out, CInstance* inst) {
    const BuiltinVariableHost& host = VariableHost();
    if (inst->m_pPhysicsObject == nullptr || host.physicsGet == nullptr) {
        for (int i = 0; i < 18; ++i) out.U32(0);
        return;
    }
    // The host's functions are optional pointers, so each is tested before use. Without the room
    // query, the world counts as absent.
    const bool world = host.roomHasPhysicsWorld != nullptr && host.roomHasPhysicsWorld();
    auto read = [&](PhysicsVariable which, bool needsWorld) {
        double v = 0;
        // A getter that reports failure also gives 0, so each field is written and the record
        // keeps its length.
        if ((needsWorld && !world) || !host.physicsGet(inst, which, 0, &v)) return 0.0;
        return v;
    };
    auto flag = [&](PhysicsVariable which) { out.U32(read(which, false) != 0 ? 1u : 0u); };
    auto real = [&](PhysicsVariable which, bool needsWorld) { out.F32(static_cast<float>(read(which, needsWorld))); };
    flag(PhysicsVariable::Active);
    flag(PhysicsVariable::FixedRotation);
    real(PhysicsVariable::AngularVelocity, false);
    real(PhysicsVariable::LinearVelocityX, true);
    real(PhysicsVariable::LinearVelocityY, true);
    real(PhysicsVariable::SpeedX, true);
    real(PhysicsVariable::SpeedY, true);
    real(PhysicsVariable::PositionX, true);
    real(PhysicsVariable::PositionY, true);
    real(PhysicsVariable::Rotation, false);
    flag(PhysicsVariable::Bullet);
    real(PhysicsVariable::ComX, true);
    real(PhysicsVariable::ComY, true);
    flag(PhysicsVariable::Dynamic);
    flag(PhysicsVariable::Kinematic);
    real(PhysicsVariable::Inertia, false);
    real(PhysicsVariable::Mass, false);
    flag(PhysicsVariable::Sleeping);
}

}  // namespace

// Writes one fixed sequence of fields followed by the variable list. Parts the instance lacks,
// such as a path, a sprite or a physics body, are replaced by filler values rather than skipped,
// because the client finds each field by its position alone.
void Debug_WriteInstance(DebugWriter& out, CInstance* inst) {
    out.U32(static_cast<uint32_t>(inst->i_id));
    out.U32(static_cast<uint32_t>(inst->i_objindex));
    for (float f : {inst->i_x, inst->i_y, inst->i_direction, inst->i_friction, inst->i_gravity, inst->i_gravitydir,
                    inst->i_hspeed, inst->i_vspeed, inst->i_speed, inst->i_xprevious, inst->i_yprevious})
        out.F32(f);
    out.U32(static_cast<uint32_t>(inst->i_spriteindex));
    out.F32(inst->i_imagealpha);
    out.F32(inst->i_imageangle);
    out.U32(inst->i_imageblend);
    out.F32(inst->GetImageIndex());
    // Goes through a signed integer first, since converting a negative float straight to an
    // unsigned type is undefined in C++.
    out.U32(static_cast<uint32_t>(static_cast<int32_t>(inst->GetImageNumber())));
    out.F32(inst->i_imagespeed);
    out.F32(inst->i_imagescalex);
    out.F32(inst->i_imagescaley);
    for (int i = 0; i < INSTANCE_ALARM_COUNT; ++i) out.U32(static_cast<uint32_t>(inst->GetAlarm(i)));
    const PathTimelineState* pt = inst->m_pPathAndTimeline;
    // Path fields come from a separate block that an instance may not have. The index is then -1,
    // sent as all ones, and the other path fields are 0.
    out.U32(static_cast<uint32_t>(pt ? pt->pathIndex : -1));
    out.F32(pt ? pt->pathPosition : 0.0f);
    out.F32(pt ? pt->pathPositionPrevious : 0.0f);
    out.U32(static_cast<uint32_t>(pt ? pt->pathEndAction : 0));
    out.F32(pt ? pt->pathScale : 0.0f);
    out.F32(pt ? pt->pathSpeed : 0.0f);
    out.F32(pt ? pt->pathOrientation : 0.0f);
    out.F32(inst->i_xstart);
    out.F32(inst->i_ystart);
    const uint32_t flags = inst->m_instFlags;
    out.U32((flags & INSTANCE_PERSISTENT) ? 1 : 0);
    out.F32(inst->i_depth);
    out.U32((flags & INSTANCE_VISIBLE) ? 1 : 0);
    out.S32(inst->i_maskindex);
    out.U32((flags & INSTANCE_SOLID) ? 1 : 0);
    // The box is recomputed only when its dirty flag is set. This has to happen before the four
    // reads below, or they would send the box of an earlier position or sprite.
    if (flags & INSTANCE_BBOX_DIRTY) inst->ComputeBoundingBox(false);
    // bbox is left, top, right, bottom; the record sends top, bottom, left, right.
    out.S32(inst->i_bbox[1]);
    out.S32(inst->i_bbox[3]);
    out.S32(inst->i_bbox[0]);
    out.S32(inst->i_bbox[2]);
    const CSprite* sprite = Sprite_Data(inst->i_spriteindex);
    // Size and origin are sent as scaled: a sprite 32 pixels wide at a scale of 2 gives 64, and a
    // negative scale gives a negative width.
    out.F32(sprite ? static_cast<float>(sprite->width) * inst->i_imagescalex : 0.0f);
    out.F32(sprite ? static_cast<float>(sprite->height) * inst->i_imagescaley : 0.0f);
    out.F32(sprite ? static_cast<float>(sprite->xorigin) * inst->i_imagescalex : 0.0f);
    out.F32(sprite ? static_cast<float>(sprite->yorigin) * inst->i_imagescaley : 0.0f);
    WritePhysicsBody(out, inst);
    out.U32(static_cast<uint32_t>(pt ? pt->timelineIndex : -1));
    out.U32((flags & INSTANCE_TIMELINE_RUNNING) ? 1 : 0);
    out.F32(pt ? pt->timelineSpeed : -1.0f);
    out.F32(pt ? pt->timelinePosition : -1.0f);
    out.U32((flags & INSTANCE_TIMELINE_LOOP) ? 1 : 0);
    // This extra field exists only in the newer format, so a client must know the version before
    // it can find the variables behind it.
    if (Header().version2) out.F32(static_cast<float>(inst->m_layerID));
    Debug_WriteInstanceVariables(out, inst, true, VARIABLE_USER_BASE);
}

void Debug_WriteInstanceList(DebugWriter& out, bool wanted) {
    const size_t countAt = out.Size();
    out.U32(0);
    if (!wanted || Run_Room == nullptr) return;
    uint32_t n = 0;
    // Walks the room's active list and sends just id and object for each instance. Full records
    // are fetched separately, by id.
    for (CInstance* inst = Run_Room->active.first; inst; inst = inst->m_pNext) {
        out.U32(static_cast<uint32_t>(inst->i_id));
        out.U32(static_cast<uint32_t>(inst->i_objindex));
        ++n;
    }
    out.PatchU32(countAt, n);
}

namespace {

// One call record; args may be null when none could be found.
void WriteCallRecord(DebugWriter& out, const uint8_t* code, uint32_t pc, const CInstance* self, const CInstance* other,
                     int32_t argc, const KXValue* args, const KXObjectBase* locals) {
    out.U64(Debug_CodeAddress(code));
    out.U32(pc);
    out.U32(static_cast<uint32_t>(IdOf(self)));
    out.U32(static_cast<uint32_t>(IdOf(other)));
    // The count is forced to 0 when the arguments could not be found, so it always matches the
    // number of values that follow.
    if (args == nullptr || argc < 0) argc = 0;
    out.U32(static_cast<uint32_t>(argc));
    for (int32_t i = 0; i < argc; ++i) Debug_WriteValue(out, &args[i]);
    Debug_WriteLocals(out, locals, true);
}

// Whether `bytes` bytes at p lie inside the context's stack block.
bool InBlock(const VMExecContext* ctx, const void* p, size_t bytes) {
    const auto* at = static_cast<const uint8_t*>(p);
    const uint8_t* const top = ctx->stackBlock + ctx->stackSize;
    // The end of the block itself is accepted as a position, which lets an empty argument list sit
    // right behind the last byte.
    if (ctx->stackBlock == nullptr || at < ctx->stackBlock || at > top) return false;
    // Compares the space left with the size wanted instead of adding the size to the pointer,
    // which could run past the address range. At the very top, 0 bytes fit and 1 byte does not.
    return static_cast<size_t>(top - at) >= bytes;
}

}  // namespace

void Debug_WriteCallStack(DebugWriter& out, VMExecContext* context, bool wanted) {
    if (!wanted) {
        // All ones in the argument count's place means that the stack was not requested, as
        // distinct from a function called with 0 arguments.
        out.U32(0xFFFFFFFFu);
        return;
    }
    // The running frame's own arguments, at its header's end.
    VMArguments own = VM_ArgumentsOf(context);
    // Arguments that do not lie wholly within the stack block are dropped, and the count is then
    // sent as 0.
    if (own.values && !InBlock(context, own.values, sizeof(KXValue) * static_cast<size_t>(own.count))) own = {};
    out.U32(static_cast<uint32_t>(own.count));
    for (int32_t i = 0; i < own.count; ++i) Debug_WriteValue(out, &own.values[i]);
    const size_t countAt = out.Size();
    out.U32(0);
    uint32_t records = 0;
    // The outer loop goes from the innermost execution context to those that started it; the inner
    // loop unwinds the calls within one context.
    for (VMExecContext* ctx = context; ctx; ctx = ctx->outer) {
        // A frame header describes only the caller of its frame, so the running frame of each
        // outer context needs a record of its own. For the innermost one, Debug_WriteBreakState
        // has already sent code, position, self and other.
        if (ctx != context) {
            WriteCallRecord(out, ctx->CodeBytes(), ctx->currentPc, ctx->self, ctx->other, ctx->argc, ctx->args,
                            VM_MadeLocals(ctx->locals, ctx->localsMode));
            ++records;
        }
        uint8_t* header = ctx->frameHeader;
        // At most 100 frames are followed in each context, which bounds both the reply and the
        // walk.
        const int32_t limit = std::min(ctx->frameCount, 100);
        for (int32_t i = 0; i < limit && header; ++i) {
            // The header is checked before it is copied, since its address comes from the previous
            // step of the walk. Leaving the loop early ends this context only; the records written
            // so far stay counted.
            if (!InBlock(ctx, header, sizeof(VMFrameHeader))) break;
            VMFrameHeader frame;
            std::memcpy(&frame, header, sizeof frame);
            if (frame.callerCode == nullptr) break;
            // The caller's arguments lie above its own header, as many as it
            // was called with.
            uint8_t* const caller = VM_CallerFrame(header, frame);
            if (caller == nullptr || !InBlock(ctx, caller, sizeof(VMFrameHeader))) break;
            VMFrameHeader callerFrame;
            std::memcpy(&callerFrame, caller, sizeof callerFrame);
            const int32_t callerArgc = std::max(callerFrame.calleeArgc, 0);
            const KXValue* args = VM_FrameArgs(caller);
            if (!InBlock(ctx, args, sizeof(KXValue) * static_cast<size_t>(callerArgc))) args = nullptr;
            // One record draws on two headers: code, position, instances and locals of the caller
            // are saved in the callee's header, while the number of its arguments comes from the
            // caller's own.
            WriteCallRecord(out, frame.callerCode->code, frame.callerPc, frame.callerSelf, frame.callerOther,
                            callerArgc, args, VM_MadeLocals(frame.callerLocals, frame.callerLocalsMode));
            ++records;
            // Moves one call outwards, so the frame just described as the caller becomes the one
            // whose caller is sought next.
            header = caller;
        }
    }
    out.PatchU32(countAt, records);
}

void Debug_WriteBreakState(DebugWriter& out, int32_t flags) {
    VMExecContext* ctx = g_CurrentContext;
    if (ctx == nullptr) {
        // With no script running, this marker replaces everything up to the call stack, and the
        // reply continues directly with the globals.
        out.U64(~uint64_t(0));
    } else {
        out.U64(Debug_CodeAddress(ctx->CodeBytes()));
        out.U32(ctx->currentPc);
        if (Header().objectModel) {
            // Self and other are script objects: sent as object handles.
            for (const CInstance* who : {ctx->self, ctx->other}) {
                KXValue v{};
                // The value is built by hand just to reuse the object encoding. It takes no
                // reference and is never released, so it must not outlive this step.
                v.ptr = const_cast<CInstance*>(who);
                v.kind = VALUE_OBJECT;
                Debug_WriteValue(out, &v);
            }
        } else {
            out.U32(static_cast<uint32_t>(IdOf(ctx->self)));
            out.U32(static_cast<uint32_t>(IdOf(ctx->other)));
        }
        // Flag bits choose the costly parts: 16 the locals, 32 the full record of self, 64 the
        // call stack. Flags of 48 send locals and self but not the stack. A part that is not
        // chosen still writes its marker word.
        Debug_WriteLocals(out, VM_Locals(ctx), (flags & 16) != 0);
        if ((flags & 32) && ctx->self) {
            out.U32(1);
            Debug_WriteInstance(out, ctx->self);
        } else {
            out.U32(0);
        }
        Debug_WriteCallStack(out, ctx, (flags & 64) != 0);
    }
    // From here on the parts do not depend on a running context. Bits 8, 1, 2 and 4 choose
    // globals, instances, render state and textures, while the log, the structure counts and the
    // pending error are sent regardless.
    Debug_WriteGlobals(out, (flags & 8) != 0);
    Debug_WriteLog(out);
    Debug_WriteDSCounts(out);
    Debug_WriteInstanceList(out, (flags & 1) != 0);
    Debug_WriteRenderState(out, (flags & 2) != 0);
    Debug_WriteTextures(out, (flags & 4) != 0);
    Debug_WritePendingError(out);
}

void Debug_WriteRenderState(DebugWriter& out, bool wanted) {
    if (!wanted) {
        out.U32(0);
        return;
    }
    // The number of words that follow: 140 bytes of states make 35, and colour, alpha and 3D mode
    // add 3.
    out.U32(38);
    uint8_t states[140];
    GPUState().WriteRenderStates(states);
    out.Raw(states, sizeof states);
    out.U32(Draw_GetColour());
    // Alpha is clamped before scaling, so the result stays within 0 to 255; 0.5 is truncated to
    // 127.
    out.U32(static_cast<uint32_t>(std::clamp(Draw_GetAlpha(), 0.0f, 1.0f) * 255.0f));
    out.U32(Graphics_Get3DMode() ? 1 : 0);
}

void Debug_WriteTextures(DebugWriter& out, bool wanted) {
    if (!wanted) {
        out.U32(0);
        return;
    }
    const int32_t textures = Texture_SlotCount();
    out.S32(textures);
    // With no texture slots the section ends after the count, without the application surface or a
    // surface list.
    if (textures <= 0) return;
    out.S32(ApplicationSurface_Id);
    const size_t countAt = out.Size();
    out.U32(0);
    // Surfaces have small ids handed out from 0: look until all are found.
    const int32_t total = Surface_CountForDebug();
    uint32_t n = 0;
    // The scan stops when the known number of surfaces has been found, or at id 65,536 if the
    // total is never reached. With surfaces 0 and 3 and a total of 2, it ends right after id 3.
    for (int32_t id = 0; static_cast<int32_t>(n) < total && id < 65536; ++id) {
        if (!Surface_Exists(id)) continue;
        out.U32(static_cast<uint32_t>(id));
        ++n;
    }
    // The patched count is of surfaces really found, so it agrees with the ids sent even if the
    // scan hit its limit.
    out.PatchU32(countAt, n);
}

// The reduced state for a running game: it omits code position, locals and call stack, and honours
// only bits 8 and 1 of the flags.
void Debug_WriteRunState(DebugWriter& out, int32_t flags) {
    Debug_WriteGlobals(out, (flags & 8) != 0);
    Debug_WriteDSCounts(out);
    Debug_WriteInstanceList(out, (flags & 1) != 0);
}

void Debug_WriteDSCounts(DebugWriter& out) {
    // The order is list, stack, map, queue, priority, grid. It differs from the kind numbers of
    // command 13, where map is 1 and stack is 2, so a position here cannot be used as a kind.
    out.U32(static_cast<uint32_t>(DS_ListTable().Count()));
    out.U32(static_cast<uint32_t>(DS_StackTable().Count()));
    out.U32(static_cast<uint32_t>(DS_MapTable().Count()));
    out.U32(static_cast<uint32_t>(DS_QueueTable().Count()));
    out.U32(static_cast<uint32_t>(DS_PriorityTable().Count()));
    out.U32(static_cast<uint32_t>(DS_GridTable().Count()));
}
