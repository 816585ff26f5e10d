// The run loop's fast ops, written once.
//
// Each instruction gets one of these at pre-decode time: the plain case the
// run loop does itself without calling the instruction's handler (anything
// else - other types, errors, allocation - still goes to the handler), or a
// sequence of instructions fused into one case. The enum VMFastOp, the run
// loop's jump table and the instruction size each single-instruction op
// expects all expand this list, so none of them can disagree with another
// about an op's place, case or size.
//
// DRAVIK_FAST_OPS(OP) expands to OP(name, case label, bytes, length,
// fallback):
//   name      the VMFastOp enumerator, in the enum's order (kFastNone first,
//             kFastEnd last);
//   case      the run loop's label for the op (several ops may share one;
//             op_None runs the handler);
//   bytes     the size of the instruction a single-instruction op stands for
//             (4 without an operand, 8 with one): the pre-decoder leaves an
//             instruction of any other size to its handler, and the case
//             moves on by it. 0 for fused sequences (their sizes are decoded
//             with their operands), kFastNone and kFastEnd.
//   length    the instructions the op covers when its plain case holds: 1
//             for a single instruction, the sequence's count for a fused
//             one, 0 where it varies with the operands (a constant pushed
//             by one instruction or two) and for kFastNone and kFastEnd.
//             The run loop moves on by it (VM_PAST), and every length the
//             loop and the decoder share is read from here.
//   fallback  the label the case goes to when its plain case does not hold
//             (VM_FALLBACK, its one fallback step): the first instruction's
//             own case or its handler (op_None), or, where the row says so,
//             a shorter sequence with the same start whose case is likely
//             to hold, or a step that runs the first instruction alone
//             (numberConstantAlone, typedConstantAlone, intConstantAlone,
//             typedLocalAlone, conversionAlone). A fallback is never longer
//             than the op it serves.
#pragma once

#define DRAVIK_FAST_OPS(OP)                                                                                            \
    OP(kFastNone, op_None, 0, 0, op_None)                                                                              \
    OP(kFastPushLocal, op_PushLocal, 8, 1, op_PushLocalValue) /* push.v local: a number already in the slot array */   \
    OP(kFastPopLocal, op_PopLocal, 8, 1,                                                                               \
       op_PopLocalValue)                                /* pop.v.v local, no index: a number over an uncounted slot */ \
    OP(kFastPushInt16, op_PushInt16, 4, 1, op_None)     /* push.e / pushi: the word's immediate as an int32 */         \
    OP(kFastPushImm4, op_PushImm4, 8, 1, op_None)       /* push.i/f/b: the 4-byte operand */                           \
    OP(kFastPushArg, op_PushArg, 8, 1, op_PushArgOther) /* push.v argument n */                                        \
    OP(kFastConvIntToVar, op_ConvIntToVar, 4, 1, op_None) /* conv.i.v */                                               \
    OP(kFastConvVarToInt, op_ConvVarToInt, 4, 1, op_None) /* conv.v.i of a real */                                     \
    OP(kFastAddVV, op_AddVV, 4, 1, op_None)               /* add.v.v of two reals */                                   \
    OP(kFastAddIV, op_AddIV, 4, 1, op_None)               /* add.i.v of a real and an int32 */                         \
    OP(kFastSubVV, op_SubVV, 4, 1, op_None)                                                                            \
    OP(kFastSubIV, op_SubIV, 4, 1, op_None)                                                                            \
    OP(kFastCmpVV, op_CmpVV, 4, 1, op_None) /* cmp kind 1-6 of two reals */                                            \
    OP(kFastCmpIV, op_CmpIV, 4, 1, op_None) /* cmp kind 1-6 of a real and an int32 */                                  \
    OP(kFastBranch, op_Branch, 4, 1, op_None)                                                                          \
    OP(kFastBranchTrue, op_BranchTrue, 4, 1, op_None)                                                                  \
    OP(kFastBranchFalse, op_BranchFalse, 4, 1, op_None)                                                                \
    OP(kFastPushString, op_None, 8, 1, op_None) /* push.s: always its handler (marks fusable sequences) */             \
    OP(kFastAddSV, op_None, 4, 1, op_None)      /* add.s.v: always its handler (marks fusable sequences) */            \
    OP(kFastPushBuiltinArg, op_PushBuiltinArg, 8, 1,                                                                   \
       op_None) /* pushb.v / push.v builtin.argument0..15: a number the call was given */                              \
    OP(kFastPushArgumentCount, op_PushArgumentCount, 8, 1, op_None) /* pushb.v / push.v builtin.argument_count */      \
    OP(kFastPushArgIndexed, op_PushArgIndexed, 8, 1,                                                                   \
       op_None) /* push.v builtin.argument[i]: a number the call was given */                                          \
    OP(kFastPopLocalIndexed, op_PopLocalIndexed, 8, 1,                                                                 \
       op_None) /* pop.v.v local[i]: a number into an element of an array the local owns */                            \
    OP(kFastCallScript, op_CallScript, 8, 1, op_None) /* call of a script by its id: the frame opened in the loop */   \
    OP(kFastRet, op_Ret, 4, 1, op_None)               /* ret.v from a called script: the frame closed in the loop */   \
    /* Sequences that start with push.v local, fused at pre-decode time; when */                                       \
    /* their plain case does not hold, the first instruction runs alone. */                                            \
    /* "push K" is an int constant (pushi, push.i) with the .i.v op, or a */                                           \
    /* double one (push.d) with the .d.v op; the argument's sequences take */                                          \
    /* int constants only. */                                                                                          \
    OP(kFuseLocalImmArith, op_FuseLocalImmArith, 0, 4,                                                                 \
       op_PushLocal) /* push.v local; push K; add/sub; pop.v.v local */                                                \
    OP(kFuseLocalLocalArith, op_FuseLocalLocalArith, 0, 4,                                                             \
       op_PushLocal) /* push.v local; push.v local; add/sub.v.v; pop.v.v local */                                      \
    OP(kFuseLocalImmBranch, op_FuseLocalImmBranch, 0, 4, op_PushLocal) /* push.v local; push K; cmp; bt/bf */          \
    OP(kFuseLocalAppend, op_FuseLocalAppend, 0, 4,                                                                     \
       op_PushLocal) /* push.v local s; push.s text; add.s.v; pop.v.v local s */                                       \
    OP(kFuseLocalImmPush, op_FuseLocalImmPush, 0, 3,                                                                   \
       op_PushLocal) /* push.v local; push K; add/sub (result stays pushed) */                                         \
    /* The same led by push.v argument n (falls back to that push alone). */                                           \
    OP(kFuseArgImmArith, op_FuseArgImmArith, 0, 3,                                                                     \
       op_PushArg) /* push.v arg; push int; add/sub.i.v (result stays pushed) */                                       \
    OP(kFuseArgImmBranch, op_FuseArgImmBranch, 0, 4, op_PushArg) /* push.v arg; push int; cmp.i.v; bt/bf */            \
    /* Variables of the running instance (self) in its slot array, outside */                                          \
    /* object-model mode; anything else (hash slots, other kinds, an index */                                          \
    /* that is not the owner's element) goes to the handler. */                                                        \
    OP(kFastPushSelf, op_PushSelf, 8, 1, op_None) /* push.v self.N: a number in the slot */                            \
    OP(kFastPopSelf, op_PopSelf, 8, 1, op_None)   /* pop.v.v self.N, no index: a number over an uncounted slot */      \
    OP(kFastPopSelfIndexed, op_PopSelfIndexed, 8, 1,                                                                   \
       op_None) /* pop.v.v self.N[i]: a number into an element of an array the slot owns */                            \
    OP(kFuseSelfImmArith, op_FuseSelfImmArith, 0, 4, op_PushSelf) /* push.v self.a; push K; add/sub; pop.v.v self.b */ \
    OP(kFuseSelfImmBranch, op_FuseSelfImmBranch, 0, 4, op_PushSelf) /* push.v self.a; push K; cmp; bt/bf */            \
    /* An indexed store with the index read from a local, the value beneath: */                                        \
    /* push.v local i; conv.v.i; pop.v.v local a[i] / self.a[i]. */                                                    \
    OP(kFuseLocalIndexStore, op_FuseLocalIndexStore, 0, 3, op_PushLocal)                                               \
    OP(kFuseSelfIndexStore, op_FuseSelfIndexStore, 0, 3, op_PushLocal)                                                 \
    /* The same with the value read from a local too: push.v local v; */                                               \
    /* push.v local i; conv.v.i; pop.v.v local a[i] / self.a[i] (falls back */                                         \
    /* to the push of v alone). */                                                                                     \
    OP(kFuseLocalValueIndexStore, op_FuseLocalValueIndexStore, 0, 4, op_PushLocal)                                     \
    OP(kFuseSelfValueIndexStore, op_FuseSelfValueIndexStore, 0, 4, op_PushLocal)                                       \
    /* A kFuseLocalImmArith directly followed by a kFuseLocalImmBranch (a */                                           \
    /* loop's step and test): the arithmetic, then the branch's own case. */                                           \
    OP(kFuseLocalStepBranch, op_FuseLocalStepBranch, 0, 8, op_PushLocal)                                               \
    /* pushb.v argument0..15; pop.v.v local: a number the call was given */                                            \
    /* stored in a local (falls back to the push alone). */                                                            \
    OP(kFuseBuiltinArgToLocal, op_FuseBuiltinArgToLocal, 0, 2, op_PushBuiltinArg)                                      \
    /* Object-model code (run_loop_objects.h): values the loop copies */                                               \
    /* itself, built-ins it answers itself and key access by a constant key. */                                        \
    OP(kFastPushLocalValue, op_PushLocalValue, 8, 1,                                                                   \
       op_None)                                      /* push.v local.N (no index): any value but an array or unset */  \
    OP(kFastConvStringToVar, op_None, 4, 1, op_None) /* conv.s.v: always its handler (marks fusable sequences) */      \
    OP(kFastPushKey, op_PushKey, 8, 1, op_None) /* push.v object[key]: an Array's element by a whole number key */     \
    OP(kFastPopKey, op_PopKey, 8, 1, op_None)   /* pop.v.v object[key]: an Array's element by a whole number key */    \
    OP(kFastCallInline, op_CallInline, 8, 1,                                                                           \
       op_None) /* call of a built-in the loop answers (BuiltinInline), no arguments */                                \
    OP(kFusePushConstString, op_PushConstString, 0, 2, op_None) /* push.s K; conv.s.v: the constant's string value */  \
    /* push.s K; conv.s.v; push.v local.N or a call of "this"; then the key */                                         \
    /* read or write: an own data property of a plain object, the key never */                                         \
    /* made (falls back to the string's push). */                                                                      \
    OP(kFuseConstKeyGet, op_FuseConstKeyGet, 0, 4, op_PushConstString)                                                 \
    OP(kFuseConstKeyPut, op_FuseConstKeyPut, 0, 4, op_PushConstString)                                                 \
    OP(kFastPushChain, op_PushChain, 8, 1,                                                                             \
       op_None) /* push.v chain.N (no index): the nearest scope's slot array holding it */                             \
    /* cmp objlt..objsne (not objin) of two plain numbers (a real value, */                                            \
    /* a double or an int32 each), or cmp.v.v objeq/objne/objseq/objsne of */                                          \
    /* objects, null and undefined. */                                                                                 \
    OP(kFastCmpObjects, op_CmpObjects, 4, 1, op_None)                                                                  \
    /* Numbers and discarded results (found from the words by */                                                       \
    /* VM_OperandlessObjectOp: these instructions carry no operand). */                                                \
    OP(kFastConvRealToVar, op_ConvRealToVar, 4, 1, op_None) /* conv.d.v */                                             \
    /* push.d K; conv.d.v, or an int K pushed and conv.i.v: the real K */                                              \
    /* (falls back to the push alone). */                                                                              \
    OP(kFusePushReal, op_FusePushReal, 0, 2, op_None)                                                                  \
    OP(kFastPopDiscard, op_PopDiscard, 4, 1, op_None) /* popz.v of a value that holds nothing to release */            \
    OP(kFastCallValue, op_CallValue, 4, 1,                                                                             \
       op_CallNative) /* callv.v of a script function, this an object, no Arguments object */                          \
    /* A kFusePushReal and add.v.v or sub.v.v: K added to (or taken from) */                                           \
    /* the real on top (falls back to the kFusePushReal). */                                                           \
    OP(kFuseAddReal, op_FuseAddReal, 0, 3, op_FusePushReal)                                                            \
    /* object.key = object.key + K: a kFuseConstKeyGet, a kFuseAddReal and */                                          \
    /* a kFuseConstKeyPut of the same key and the same object, eleven */                                               \
    /* instructions: a writable own real property of a plain object grows */                                           \
    /* in place (falls back to the kFuseConstKeyGet). */                                                               \
    OP(kFuseConstKeyAddReal, op_FuseConstKeyAddReal, 0, 11, op_FuseConstKeyGet)                                        \
    /* A number constant's push (push.d K; conv.d.v, or an int K pushed) */                                            \
    /* and the object-model arithmetic after it: the real beneath combined */                                          \
    /* with K (falls back to the push alone). */                                                                       \
    OP(kFuseConstObjArith, op_FuseConstObjArith, 0, 0, numberConstantAlone)                                            \
    /* A kFuseConstKeyGet and pop.v.v local: the property's value stored in */                                         \
    /* a local, or left pushed for the pop's own case. */                                                              \
    OP(kFuseConstKeyGetStore, op_FuseConstKeyGetStore, 0, 5, op_PushConstString)                                       \
    /* cmp.v.v objeq/objne/objseq/objsne; bt/bf: the compare and the branch */                                         \
    /* (falls back to the compare alone). */                                                                           \
    OP(kFuseCmpObjectsBranch, op_FuseCmpObjectsBranch, 0, 2, op_CmpObjects)                                            \
    /* A number constant's push (push.d K; conv.d.v, or an int K pushed), */                                           \
    /* the kFuseCmpObjectsBranch that takes it from the top: the real */                                               \
    /* beneath compared with K and the branch (falls back to the push */                                               \
    /* alone). */                                                                                                      \
    OP(kFuseConstCmpBranch, op_FuseConstCmpBranch, 0, 0, numberConstantAlone)                                          \
    /* push.v local; a kFastCallInline; a kFuseCmpObjectsBranch: a local */                                            \
    /* compared with null, self or other and the branch (a loop's walk to */                                           \
    /* the end of a list; falls back to the local's push). */                                                          \
    OP(kFuseLocalInlineBranch, op_FuseLocalInlineBranch, 0, 4, op_PushLocalValue)                                      \
    /* push.v local o; a kFuseConstKeyGet of o (a method call's this, then */                                          \
    /* its function): both pushed (falls back to the local's push). */                                                 \
    OP(kFuseLocalConstKeyGet, op_FuseLocalConstKeyGet, 0, 5, op_PushLocalValue)                                        \
    /* A kFuseConstKeyGetStore directly followed by a kFuseLocalInlineBranch */                                        \
    /* of the local it writes, compared with null (a walk along a chain of */                                          \
    /* objects: o = o.next until o is null): the store, then the branch */                                             \
    /* decided from the stored value's kind (falls back to the store alone). */                                        \
    OP(kFuseConstKeyWalk, op_FuseConstKeyWalk, 0, 9, op_FuseConstKeyGetStore)                                          \
    /* push.v / pop.v.v objval.N (a user variable's slot, no index): the */                                            \
    /* data property of the object value on top, as a constant key's */                                                \
    /* access reads and replaces it, whatever pushed the object. */                                                    \
    OP(kFastPushObjval, op_PushObjval, 8, 1, op_None)                                                                  \
    OP(kFastPopObjval, op_PopObjval, 8, 1, op_None)                                                                    \
    /* The general numeric cases: any declared pair of int32, double and */                                            \
    /* value (a value holding a real) that the cases above leave, for */                                               \
    /* add, sub, mul and div (int32 pairs: add, sub and mul) and for the */                                            \
    /* compare kinds 1-6; a compare and the bt/bf after it as one. */                                                  \
    OP(kFastArith, op_Arith, 4, 1, op_None)                                                                            \
    /* mod of any such pair but two int32s, in a case of its own (a zero */                                            \
    /* divisor is the handler's report): an op of its own, as the fusions */                                           \
    /* built on kFastArith compute no remainder. */                                                                    \
    OP(kFastMod, op_Mod, 4, 1, op_None)                                                                                \
    OP(kFastCmp, op_Cmp, 4, 1, op_None)                                                                                \
    OP(kFuseCmpBranch, op_FuseCmpBranch, 0, 2, op_Cmp)                                                                 \
    /* Two locals compared and the bt/bf after it; two locals added or */                                              \
    /* taken apart with the result left pushed; a local made an int32 */                                               \
    /* (push.v local; conv.v.i). Each falls back to the first push. */                                                 \
    OP(kFuseLocalLocalBranch, op_FuseLocalLocalBranch, 0, 4, op_PushLocal)                                             \
    OP(kFuseLocalLocalPush, op_FuseLocalLocalPush, 0, 3, op_PushLocal)                                                 \
    OP(kFusePushLocalInt, op_FusePushLocalInt, 0, 2, op_PushLocal)                                                     \
    /* push.d / push.l: the 8-byte operand */                                                                          \
    OP(kFastPushImm8, op_PushImm8, 12, 1, op_None)                                                                     \
    /* push.v local[i] / self.N[i]: a number in an element of an array */                                              \
    OP(kFastPushLocalIndexed, op_PushIndexed, 8, 1, op_None)                                                           \
    OP(kFastPushSelfIndexed, op_PushIndexed, 8, 1, op_None)                                                            \
    /* push.v / pop.v.v other.N: as self's, on the other instance */                                                   \
    OP(kFastPushOther, op_PushOther, 8, 1, op_None)                                                                    \
    OP(kFastPopOther, op_PopOther, 8, 1, op_None)                                                                      \
    OP(kFastConvVarToReal, op_ConvVarToReal, 4, 1, op_None) /* conv.v.d of a real */                                   \
    OP(kFastConvBoolToVar, op_ConvBoolToVar, 4, 1, op_None) /* conv.b.v (a compare's answer made a value) */           \
    /* push.v local; conv.v.d of a real (falls back to the push alone) */                                              \
    OP(kFusePushLocalReal, op_FusePushLocalReal, 0, 2, op_PushLocal)                                                   \
    /* Typed operands as a compiler that knows its numbers emits them. A */                                            \
    /* constant pushed (pushi, push.i, push.d) and the arithmetic or the */                                            \
    /* compare (and the bt/bf after it) that takes it as its right operand, */                                         \
    /* the left one any numeric type (falls back to the constant's push). */                                           \
    OP(kFuseImmArith, op_FuseImmArith, 0, 2, typedConstantAlone)                                                       \
    OP(kFuseImmCmpBranch, op_FuseImmCmpBranch, 0, 3, typedConstantAlone)                                               \
    /* conv.i.v / conv.d.v; pop.v.v local (no index): the number stored as */                                          \
    /* a real (falls back to the conversion alone). */                                                                 \
    OP(kFuseConvPopLocal, op_FuseConvPopLocal, 0, 2, conversionAlone)                                                  \
    /* push.v argument n; conv.v.i / conv.v.d of a real (falls back to the */                                          \
    /* push alone). */                                                                                                 \
    OP(kFusePushArgNumber, op_FusePushArgNumber, 0, 2, op_PushArg)                                                     \
    /* A local made typed (a kFusePushLocalInt or kFusePushLocalReal) and */                                           \
    /* what takes it as its left operand: a kFuseImmArith, a */                                                        \
    /* kFuseImmCmpBranch, or a second local made typed and the arithmetic */                                           \
    /* of the two (falls back to the first local's typed push). */                                                     \
    OP(kFuseTypedLocalImmArith, op_FuseTypedLocalImmArith, 0, 4, typedLocalAlone)                                      \
    OP(kFuseTypedLocalImmBranch, op_FuseTypedLocalImmBranch, 0, 5, typedLocalAlone)                                    \
    OP(kFuseTypedLocalLocalArith, op_FuseTypedLocalLocalArith, 0, 5, typedLocalAlone)                                  \
    /* A local made typed and the arithmetic that takes it as its right */                                             \
    /* operand, the left one any numeric item already pushed (x * 32000 + j, */                                        \
    /* the index of a 2-D element): the result pushed (falls back to the */                                            \
    /* local's typed push). */                                                                                         \
    OP(kFuseArithTypedLocal, op_FuseArithTypedLocal, 0, 3, typedLocalAlone)                                            \
    /* A 2-D element's index, row * k + column with both locals made int32 */                                          \
    /* (a kFuseTypedLocalImmArith and a kFuseArithTypedLocal of int32 pairs): */                                       \
    /* the index pushed (falls back to the row's typed push). Both, when an */                                         \
    /* element access of a local's or self's array follows, do that too */                                             \
    /* (ElementAfter). */                                                                                              \
    OP(kFuseIndex2D, op_FuseIndex2D, 0, 7, op_FusePushLocalInt)                                                        \
    /* An int32 constant pushed and the indexed push that takes it as its */                                           \
    /* index (argument[k], a local's or self's a[k]): the plain number read */                                         \
    /* (falls back to the constant's push). */                                                                         \
    OP(kFuseConstIndexPush, op_FuseConstIndexPush, 0, 2, intConstantAlone)                                             \
    /* call.i of a registered built-in: its handler called from the loop, */                                           \
    /* which goes on at once when the call left the place as it was. */                                                \
    OP(kFastCallBuiltin, op_CallBuiltin, 8, 1, op_None)                                                                \
    /* push.v / pop.v self.x and the like (self, builtin or localself, no */                                           \
    /* index): a built-in variable that is a float field of the running */                                             \
    /* instance (builtin_direct.h); the write takes a real, an int32 or a */                                           \
    /* double, in either form of the pop. */                                                                           \
    OP(kFastPushSelfBuiltin, op_PushSelfBuiltin, 8, 1, op_None)                                                        \
    OP(kFastPopSelfBuiltin, op_PopSelfBuiltin, 8, 1, op_None)                                                          \
    /* A loop's step (a kFuseLocalImmArith) and the unconditional jump after */                                        \
    /* it (b top: the back edge of a loop tested at its top) as one: the step, */                                      \
    /* then the jump, and when its target is the test of the local just */                                             \
    /* stepped (a kFuseLocalImmBranch), that test too (falls back to the */                                            \
    /* local's push). */                                                                                               \
    OP(kFuseLocalStepJump, op_FuseLocalStepJump, 0, 5, op_PushLocal)                                                   \
    /* push.v / pop.v.v global.N[i]: as a local's element, in the global */                                            \
    /* object's slot array (outside object-model mode). */                                                             \
    OP(kFastPushGlobalIndexed, op_PushGlobalIndexed, 8, 1, op_None)                                                    \
    OP(kFastPopGlobalIndexed, op_PopGlobalIndexed, 8, 1, op_None)                                                      \
    /* Object-model arithmetic (add in mode 1 or 2; sub, mul, div and mod */                                           \
    /* in mode 1) of two plain numbers, the result a real value; neg.v in */                                           \
    /* mode 1 of a real that is no NaN. */                                                                             \
    OP(kFastObjArith, op_ObjArith, 4, 1, op_None)                                                                      \
    OP(kFastObjNeg, op_ObjNeg, 4, 1, op_None)                                                                          \
    /* pop.v.v chain.N (no index): into the nearest scope whose slot array */                                          \
    /* holds the variable, as push.v chain finds it. */                                                                \
    OP(kFastPopChain, op_PopChain, 8, 1, op_None)                                                                      \
    /* push.v local o; then push.v / pop.v.v objval.N of o (o.p read or */                                             \
    /* written): the data property as a kFastPushObjval / kFastPopObjval */                                            \
    /* reads and replaces it, o never pushed (falls back to the local's push). */                                      \
    OP(kFuseLocalObjvalGet, op_FuseLocalObjvalGet, 0, 2, op_PushLocalValue)                                            \
    OP(kFuseLocalObjvalPut, op_FuseLocalObjvalPut, 0, 2, op_PushLocalValue)                                            \
    /* A kFuseLocalObjvalGet and pop.v.v local (x = o.p): the property's */                                            \
    /* value stored in the local as a kFuseConstKeyGetStore stores it */                                               \
    /* (falls back to the kFuseLocalObjvalGet). */                                                                     \
    OP(kFuseLocalObjvalGetStore, op_FuseLocalObjvalGetStore, 0, 3, op_FuseLocalObjvalGet)                              \
    /* push.v local o; a kFuseLocalObjvalGet of the same o (a method */                                                \
    /* call's this, then its function): both pushed, as a */                                                           \
    /* kFuseLocalConstKeyGet pushes them (falls back to the local's push). */                                          \
    OP(kFuseLocalObjvalMethod, op_FuseLocalObjvalMethod, 0, 3, op_PushLocalValue)                                      \
    /* push.v local k; push.v local o; push.v o[k]: an Array's element as */                                           \
    /* kFastPushKey reads it, neither local pushed (falls back to the */                                               \
    /* first push). */                                                                                                 \
    OP(kFuseLocalElementGet, op_FuseLocalElementGet, 0, 3, op_PushLocalValue)                                          \
    /* The same and pop.v.v local d: the element stored in d (o = a[i]; */                                             \
    /* falls back to the kFuseLocalElementGet). */                                                                     \
    OP(kFuseLocalElementGetStore, op_FuseLocalElementGetStore, 0, 4, op_FuseLocalElementGet)                           \
    /* push.v local a; a kFuseConstObjArith; pop.v.v local d (i = i + 1 in */                                          \
    /* object-model code): a plain number in a combined with K, the real */                                            \
    /* stored in d (falls back to the local's push). */                                                                \
    OP(kFuseLocalConstObjArith, op_FuseLocalConstObjArith, 0, 0, op_PushLocalValue)                                    \
    /* A property read (a kFuseLocalObjvalGet, or a kFuseConstKeyGet) and */                                           \
    /* then a kFuseConstCmpBranch: the property's number compared with the */                                          \
    /* constant and the branch, nothing pushed (if (o.x < 0)); falls back */                                           \
    /* to the read. */                                                                                                 \
    OP(kFuseObjvalConstCmpBranch, op_FuseObjvalConstCmpBranch, 0, 0, op_FuseLocalObjvalGet)                            \
    OP(kFuseConstKeyConstCmpBranch, op_FuseConstKeyConstCmpBranch, 0, 0, op_FuseConstKeyGet)                           \
    /* The same reads and then a kFuseCmpObjectsBranch: the plain number */                                            \
    /* beneath compared with the property's and the branch (i < a.length). */                                          \
    OP(kFuseObjvalCmpBranch, op_FuseObjvalCmpBranch, 0, 4, op_FuseLocalObjvalGet)                                      \
    OP(kFuseConstKeyCmpBranch, op_FuseConstKeyCmpBranch, 0, 6, op_FuseConstKeyGet)                                     \
    /* push.v local a and then one of those two: a's plain number and the */                                           \
    /* property's compared and the branch, neither pushed (falls back to */                                            \
    /* the local's push). */                                                                                           \
    OP(kFuseLocalObjvalCmpBranch, op_FuseLocalObjvalCmpBranch, 0, 5, op_PushLocalValue)                                \
    OP(kFuseLocalConstKeyCmpBranch, op_FuseLocalConstKeyCmpBranch, 0, 7, op_PushLocalValue)                            \
    /* The same reads and then object-model arithmetic that takes the */                                               \
    /* property as its right operand: the plain number beneath combined */                                             \
    /* with the property's, the result a real in its place (a + o.x); */                                               \
    /* falls back to the read. */                                                                                      \
    OP(kFuseObjvalArith, op_FuseObjvalArith, 0, 3, op_FuseLocalObjvalGet)                                              \
    OP(kFuseConstKeyArith, op_FuseConstKeyArith, 0, 5, op_FuseConstKeyGet)                                             \
    /* One of those reads and then a kFuseObjvalArith or kFuseConstKeyArith */                                         \
    /* whose left operand it is: the two properties' numbers combined, the */                                          \
    /* real pushed (o.x + p.y); falls back to the first read. */                                                       \
    OP(kFuseObjvalPairArith, op_FuseObjvalPairArith, 0, 0, op_FuseLocalObjvalGet)                                      \
    OP(kFuseConstKeyPairArith, op_FuseConstKeyPairArith, 0, 0, op_FuseConstKeyGet)                                     \
    /* call.i of a built-in the loop answers (a kFastCallInline) and the */                                            \
    /* ret.v after it (a function's end with no value of its own, which */                                             \
    /* returns null): the answer returned as the kFastRet returns it. */                                               \
    OP(kFuseInlineRet, op_FuseInlineRet, 0, 2, op_None)                                                                \
    /* A variable of an enclosing scope combined with a number and stored */                                           \
    /* back (x = x + v in a closure): push.v chain x; push.v arg, local or */                                          \
    /* chain, or a number constant; the object-model arithmetic; pop.v.v */                                            \
    /* chain x. Two reals: the real stored in x's cell where push.v chain */                                           \
    /* finds it (falls back to the chain's push). */                                                                   \
    OP(kFuseChainArith, op_FuseChainArith, 0, 0, op_PushChain)                                                         \
    /* i mod K outside object-model code: push.v local a; push K (an int */                                            \
    /* or a double, not 0); mod.i.v / mod.d.v, or conv.i.v / conv.d.v of */                                            \
    /* K and mod.v.v: a's real mod K pushed, the remainder the handler */                                              \
    /* gives (falls back to the local's push). Three or four */                                                        \
    /* instructions (ModLength). */                                                                                    \
    OP(kFuseLocalImmMod, op_FuseLocalImmMod, 0, 0, op_PushLocal)                                                       \
    /* The typed form of the same: push.v local a; conv.v.i / conv.v.d; */                                             \
    /* push K (an int or a double, not 0); mod of the two typed items: the */                                          \
    /* remainder as the handler gives it, an int32 of two int32s, else a */                                            \
    /* double, pushed (falls back to the local's typed push). */                                                       \
    OP(kFuseTypedLocalImmMod, op_FuseTypedLocalImmMod, 0, 4, typedLocalAlone)                                          \
    /* push.v local a[i] / self.a[i]; pop.v.v local d, the int32 index on */                                           \
    /* top: the element copied into d as a read into a local copies it (a */                                           \
    /* string gains its one reference, d's old one is let go), nothing */                                              \
    /* pushed; whatever pushed the index (falls back to the push's handler). */                                        \
    OP(kFuseLocalElementToLocal, op_FuseElementToLocal, 0, 2, op_None)                                                 \
    OP(kFuseSelfElementToLocal, op_FuseElementToLocal, 0, 2, op_None)                                                  \
    /* A method of a text in a local called (s.charCodeAt(i)): push.v local */                                         \
    /* s; push.v local s; push.v objval.N; callv.v, or its constant-key */                                             \
    /* form push.v local s; push.s K; conv.s.v; push.v local s; push.v */                                              \
    /* keyval; callv.v. While String.prototype's own cell for the name */                                              \
    /* holds the native method the site found there (and its toString is */                                            \
    /* the built-in), the method runs on the text itself: nothing is looked */                                         \
    /* up or pushed for the call (falls back to the method call's pushes, */                                           \
    /* a kFuseLocalObjvalMethod or a kFuseLocalConstKeyGet). */                                                        \
    OP(kFuseObjvalTextCall, op_FuseTextCall, 0, 4, op_FuseLocalObjvalMethod)                                           \
    OP(kFuseConstKeyTextCall, op_FuseTextCall, 0, 6, op_FuseLocalConstKeyGet)                                          \
    /* The same with the text in a variable of an enclosing scope (a parser */                                         \
    /* written as closures over its text): push.v chain s twice in place of */                                         \
    /* the local's pushes, s found as push.v chain finds it (falls back to */                                          \
    /* the chain's push). */                                                                                           \
    OP(kFuseChainObjvalTextCall, op_FuseTextCall, 0, 4, op_PushChain)                                                  \
    OP(kFuseChainConstKeyTextCall, op_FuseTextCall, 0, 6, op_PushChain)                                                \
    /* push.v / pop.v stack.N (no index): a variable of the instance whose */                                          \
    /* id (or self, -1, or other, -2) lies on the stack as an int32, read */                                           \
    /* and written as self's: a plain number pushed in the selector's */                                               \
    /* place, or stored over an uncounted slot (pop.v.T: the selector on */                                            \
    /* top, the value beneath; pop.i.T: the value on top; T a value, an */                                             \
    /* int32 or a double). Any other selector, a missing or destroyed */                                               \
    /* instance and object-model code go to the handler. */                                                            \
    OP(kFastPushStack, op_PushStack, 8, 1, op_None)                                                                    \
    OP(kFastPopStack, op_PopStack, 8, 1, op_None)                                                                      \
    /* push.v local b; conv.v.i; push.v / pop.v.T stack.N: the same through */                                         \
    /* the id a local holds, the id never pushed (falls back to the local's */                                         \
    /* int32 push). */                                                                                                 \
    OP(kFuseLocalPushStack, op_FuseLocalPushStack, 0, 3, op_FusePushLocalInt)                                          \
    OP(kFuseLocalPopStack, op_FuseLocalPopStack, 0, 3, op_FusePushLocalInt)                                            \
    /* dup.i 0; push.v stack.N (a compound assignment's read, its selector */                                          \
    /* kept for the store): the selector stays, the number pushed above it */                                          \
    /* (falls back to the dup's handler). */                                                                           \
    OP(kFuseDupPushStack, op_FuseDupPushStack, 0, 2, op_None)                                                          \
    /* push.v local i; conv.v.i; then push.v global.a[] (the element */                                                \
    /* pushed) or pop.v.v global.a[] (the value beneath stored): a global */                                           \
    /* array's element by the index a local holds, as kFastPushGlobalIndexed */                                        \
    /* and kFastPopGlobalIndexed do it (falls back to the local's int32 push). */                                      \
    OP(kFuseLocalGlobalElement, op_FuseLocalGlobalElement, 0, 3, op_FusePushLocalInt)                                  \
    OP(kFuseLocalGlobalStore, op_FuseLocalGlobalStore, 0, 3, op_FusePushLocalInt)                                      \
    /* push.v global.a[i]; pop.v.v local d: as kFuseLocalElementToLocal, */                                            \
    /* from a global array (falls back to the push's handler). */                                                      \
    OP(kFuseGlobalElementToLocal, op_FuseGlobalElementToLocal, 0, 2, op_None)                                          \
    /* push.v local b; cmp.v.v; bt/bf, a real value beneath (a[j] < p): */                                             \
    /* that real compared with b's and the branch, the real popped (falls */                                           \
    /* back to the local's push). */                                                                                   \
    OP(kFuseLocalCmpBranch, op_FuseLocalCmpBranch, 0, 3, op_PushLocal)                                                 \
    /* The entry after the last instruction: the code has ended (the loop */                                           \
    /* needs no length test when it moves on). */                                                                      \
    OP(kFastEnd, ranOff, 0, 0, ranOff)
