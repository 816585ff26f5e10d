; The object model's operators on operands of every kind compiled code
; gives them: values of seventeen kinds (an int64, reals with -0, NaN and
; infinity among them, bools, numeric and other texts, undefined, null,
; objects converted by valueOf, by toString and an Array) against each
; other, and against typed items of every push form (16-bit immediate,
; int32, int64, double, bool, text) on either side; each operator has one
; site per encoding, called through its function value for every pair.
; Answers are ES5's, except that a bool is a number to strict equality
; (true === 1) and a hexadecimal text reads as a 32-bit integer that wraps.
.game name="objmodel_operand_matrix" width=64 height=64 objectmodel=1

.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"
.func fn_seven args=0
    push.d 7
    conv.d.v
    ret.v
.func fn_five_text args=0
    push.s "5"
    conv.s.v
    ret.v
.func op_add1 args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=1
    ret.v
.func op_add1_rint16 args=2
    push.v arg.1
    pushi.e 3
    add.i.v mode=1
    ret.v
.func op_add1_rint32 args=2
    push.v arg.1
    push.i 70000
    add.i.v mode=1
    ret.v
.func op_add1_rint64 args=2
    push.v arg.1
    push.l 5000000000
    add.l.v mode=1
    ret.v
.func op_add1_rreal args=2
    push.v arg.1
    push.d 2.5
    add.d.v mode=1
    ret.v
.func op_add1_rbool args=2
    push.v arg.1
    push.b true
    add.b.v mode=1
    ret.v
.func op_add1_rtext args=2
    push.v arg.1
    push.s "4"
    add.s.v mode=1
    ret.v
.func op_add1_lint64 args=2
    push.l 5000000000
    push.v arg.1
    add.v.l mode=1
    ret.v
.func op_add1_lbool args=2
    push.b true
    push.v arg.1
    add.v.b mode=1
    ret.v
.func op_add1_ltext args=2
    push.s "4"
    push.v arg.1
    add.v.s mode=1
    ret.v
.func op_add2 args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=2
    ret.v
.func op_add2_rint16 args=2
    push.v arg.1
    pushi.e 3
    add.i.v mode=2
    ret.v
.func op_add2_rint32 args=2
    push.v arg.1
    push.i 70000
    add.i.v mode=2
    ret.v
.func op_add2_rint64 args=2
    push.v arg.1
    push.l 5000000000
    add.l.v mode=2
    ret.v
.func op_add2_rreal args=2
    push.v arg.1
    push.d 2.5
    add.d.v mode=2
    ret.v
.func op_add2_rbool args=2
    push.v arg.1
    push.b true
    add.b.v mode=2
    ret.v
.func op_add2_rtext args=2
    push.v arg.1
    push.s "4"
    add.s.v mode=2
    ret.v
.func op_add2_lint64 args=2
    push.l 5000000000
    push.v arg.1
    add.v.l mode=2
    ret.v
.func op_add2_lbool args=2
    push.b true
    push.v arg.1
    add.v.b mode=2
    ret.v
.func op_add2_ltext args=2
    push.s "4"
    push.v arg.1
    add.v.s mode=2
    ret.v
.func op_sub args=2
    push.v arg.0
    push.v arg.1
    sub.v.v mode=1
    ret.v
.func op_sub_rint16 args=2
    push.v arg.1
    pushi.e 3
    sub.i.v mode=1
    ret.v
.func op_sub_rint32 args=2
    push.v arg.1
    push.i 70000
    sub.i.v mode=1
    ret.v
.func op_sub_rint64 args=2
    push.v arg.1
    push.l 5000000000
    sub.l.v mode=1
    ret.v
.func op_sub_rreal args=2
    push.v arg.1
    push.d 2.5
    sub.d.v mode=1
    ret.v
.func op_sub_rbool args=2
    push.v arg.1
    push.b true
    sub.b.v mode=1
    ret.v
.func op_sub_rtext args=2
    push.v arg.1
    push.s "4"
    sub.s.v mode=1
    ret.v
.func op_sub_lint64 args=2
    push.l 5000000000
    push.v arg.1
    sub.v.l mode=1
    ret.v
.func op_sub_lbool args=2
    push.b true
    push.v arg.1
    sub.v.b mode=1
    ret.v
.func op_sub_ltext args=2
    push.s "4"
    push.v arg.1
    sub.v.s mode=1
    ret.v
.func op_mul args=2
    push.v arg.0
    push.v arg.1
    mul.v.v mode=1
    ret.v
.func op_mul_rint16 args=2
    push.v arg.1
    pushi.e 3
    mul.i.v mode=1
    ret.v
.func op_mul_rint32 args=2
    push.v arg.1
    push.i 70000
    mul.i.v mode=1
    ret.v
.func op_mul_rint64 args=2
    push.v arg.1
    push.l 5000000000
    mul.l.v mode=1
    ret.v
.func op_mul_rreal args=2
    push.v arg.1
    push.d 2.5
    mul.d.v mode=1
    ret.v
.func op_mul_rbool args=2
    push.v arg.1
    push.b true
    mul.b.v mode=1
    ret.v
.func op_mul_rtext args=2
    push.v arg.1
    push.s "4"
    mul.s.v mode=1
    ret.v
.func op_mul_lint64 args=2
    push.l 5000000000
    push.v arg.1
    mul.v.l mode=1
    ret.v
.func op_mul_lbool args=2
    push.b true
    push.v arg.1
    mul.v.b mode=1
    ret.v
.func op_mul_ltext args=2
    push.s "4"
    push.v arg.1
    mul.v.s mode=1
    ret.v
.func op_div args=2
    push.v arg.0
    push.v arg.1
    div.v.v mode=1
    ret.v
.func op_div_rint16 args=2
    push.v arg.1
    pushi.e 3
    div.i.v mode=1
    ret.v
.func op_div_rint32 args=2
    push.v arg.1
    push.i 70000
    div.i.v mode=1
    ret.v
.func op_div_rint64 args=2
    push.v arg.1
    push.l 5000000000
    div.l.v mode=1
    ret.v
.func op_div_rreal args=2
    push.v arg.1
    push.d 2.5
    div.d.v mode=1
    ret.v
.func op_div_rbool args=2
    push.v arg.1
    push.b true
    div.b.v mode=1
    ret.v
.func op_div_rtext args=2
    push.v arg.1
    push.s "4"
    div.s.v mode=1
    ret.v
.func op_div_lint64 args=2
    push.l 5000000000
    push.v arg.1
    div.v.l mode=1
    ret.v
.func op_div_lbool args=2
    push.b true
    push.v arg.1
    div.v.b mode=1
    ret.v
.func op_div_ltext args=2
    push.s "4"
    push.v arg.1
    div.v.s mode=1
    ret.v
.func op_mod args=2
    push.v arg.0
    push.v arg.1
    mod.v.v mode=1
    ret.v
.func op_mod_rint16 args=2
    push.v arg.1
    pushi.e 3
    mod.i.v mode=1
    ret.v
.func op_mod_rint32 args=2
    push.v arg.1
    push.i 70000
    mod.i.v mode=1
    ret.v
.func op_mod_rint64 args=2
    push.v arg.1
    push.l 5000000000
    mod.l.v mode=1
    ret.v
.func op_mod_rreal args=2
    push.v arg.1
    push.d 2.5
    mod.d.v mode=1
    ret.v
.func op_mod_rbool args=2
    push.v arg.1
    push.b true
    mod.b.v mode=1
    ret.v
.func op_mod_rtext args=2
    push.v arg.1
    push.s "4"
    mod.s.v mode=1
    ret.v
.func op_mod_lint64 args=2
    push.l 5000000000
    push.v arg.1
    mod.v.l mode=1
    ret.v
.func op_mod_lbool args=2
    push.b true
    push.v arg.1
    mod.v.b mode=1
    ret.v
.func op_mod_ltext args=2
    push.s "4"
    push.v arg.1
    mod.v.s mode=1
    ret.v
.func op_lt args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objlt
    conv.b.v
    ret.v
.func op_lt_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objlt
    conv.b.v
    ret.v
.func op_lt_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objlt
    conv.b.v
    ret.v
.func op_lt_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objlt
    conv.b.v
    ret.v
.func op_lt_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objlt
    conv.b.v
    ret.v
.func op_lt_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objlt
    conv.b.v
    ret.v
.func op_lt_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objlt
    conv.b.v
    ret.v
.func op_lt_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objlt
    conv.b.v
    ret.v
.func op_lt_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objlt
    conv.b.v
    ret.v
.func op_lt_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objlt
    conv.b.v
    ret.v
.func op_le args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objle
    conv.b.v
    ret.v
.func op_le_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objle
    conv.b.v
    ret.v
.func op_le_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objle
    conv.b.v
    ret.v
.func op_le_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objle
    conv.b.v
    ret.v
.func op_le_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objle
    conv.b.v
    ret.v
.func op_le_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objle
    conv.b.v
    ret.v
.func op_le_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objle
    conv.b.v
    ret.v
.func op_le_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objle
    conv.b.v
    ret.v
.func op_le_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objle
    conv.b.v
    ret.v
.func op_le_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objle
    conv.b.v
    ret.v
.func op_gt args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objgt
    conv.b.v
    ret.v
.func op_gt_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objgt
    conv.b.v
    ret.v
.func op_gt_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objgt
    conv.b.v
    ret.v
.func op_gt_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objgt
    conv.b.v
    ret.v
.func op_gt_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objgt
    conv.b.v
    ret.v
.func op_gt_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objgt
    conv.b.v
    ret.v
.func op_gt_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objgt
    conv.b.v
    ret.v
.func op_gt_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objgt
    conv.b.v
    ret.v
.func op_gt_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objgt
    conv.b.v
    ret.v
.func op_gt_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objgt
    conv.b.v
    ret.v
.func op_ge args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objge
    conv.b.v
    ret.v
.func op_ge_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objge
    conv.b.v
    ret.v
.func op_ge_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objge
    conv.b.v
    ret.v
.func op_ge_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objge
    conv.b.v
    ret.v
.func op_ge_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objge
    conv.b.v
    ret.v
.func op_ge_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objge
    conv.b.v
    ret.v
.func op_ge_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objge
    conv.b.v
    ret.v
.func op_ge_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objge
    conv.b.v
    ret.v
.func op_ge_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objge
    conv.b.v
    ret.v
.func op_ge_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objge
    conv.b.v
    ret.v
.func op_eq args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objeq
    conv.b.v
    ret.v
.func op_eq_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objeq
    conv.b.v
    ret.v
.func op_eq_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objeq
    conv.b.v
    ret.v
.func op_eq_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objeq
    conv.b.v
    ret.v
.func op_eq_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objeq
    conv.b.v
    ret.v
.func op_eq_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objeq
    conv.b.v
    ret.v
.func op_eq_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objeq
    conv.b.v
    ret.v
.func op_eq_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objeq
    conv.b.v
    ret.v
.func op_eq_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objeq
    conv.b.v
    ret.v
.func op_eq_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objeq
    conv.b.v
    ret.v
.func op_ne args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objne
    conv.b.v
    ret.v
.func op_ne_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objne
    conv.b.v
    ret.v
.func op_ne_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objne
    conv.b.v
    ret.v
.func op_ne_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objne
    conv.b.v
    ret.v
.func op_ne_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objne
    conv.b.v
    ret.v
.func op_ne_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objne
    conv.b.v
    ret.v
.func op_ne_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objne
    conv.b.v
    ret.v
.func op_ne_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objne
    conv.b.v
    ret.v
.func op_ne_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objne
    conv.b.v
    ret.v
.func op_ne_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objne
    conv.b.v
    ret.v
.func op_seq args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objseq
    conv.b.v
    ret.v
.func op_seq_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objseq
    conv.b.v
    ret.v
.func op_seq_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objseq
    conv.b.v
    ret.v
.func op_seq_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objseq
    conv.b.v
    ret.v
.func op_seq_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objseq
    conv.b.v
    ret.v
.func op_seq_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objseq
    conv.b.v
    ret.v
.func op_seq_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objseq
    conv.b.v
    ret.v
.func op_seq_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objseq
    conv.b.v
    ret.v
.func op_seq_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objseq
    conv.b.v
    ret.v
.func op_seq_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objseq
    conv.b.v
    ret.v
.func op_sne args=2
    push.v arg.0
    push.v arg.1
    cmp.v.v objsne
    conv.b.v
    ret.v
.func op_sne_rint16 args=2
    push.v arg.1
    pushi.e 3
    cmp.i.v objsne
    conv.b.v
    ret.v
.func op_sne_rint32 args=2
    push.v arg.1
    push.i 70000
    cmp.i.v objsne
    conv.b.v
    ret.v
.func op_sne_rint64 args=2
    push.v arg.1
    push.l 5000000000
    cmp.l.v objsne
    conv.b.v
    ret.v
.func op_sne_rreal args=2
    push.v arg.1
    push.d 2.5
    cmp.d.v objsne
    conv.b.v
    ret.v
.func op_sne_rbool args=2
    push.v arg.1
    push.b true
    cmp.b.v objsne
    conv.b.v
    ret.v
.func op_sne_rtext args=2
    push.v arg.1
    push.s "4"
    cmp.s.v objsne
    conv.b.v
    ret.v
.func op_sne_lint64 args=2
    push.l 5000000000
    push.v arg.1
    cmp.v.l objsne
    conv.b.v
    ret.v
.func op_sne_lbool args=2
    push.b true
    push.v arg.1
    cmp.v.b objsne
    conv.b.v
    ret.v
.func op_sne_ltext args=2
    push.s "4"
    push.v arg.1
    cmp.v.s objsne
    conv.b.v
    ret.v
.func un_neg1 args=2
    push.v arg.1
    neg.v mode=1
    ret.v
.func un_neg2 args=2
    push.v arg.1
    neg.v mode=2
    ret.v
.func un_not1 args=2
    push.v arg.1
    not.v mode=1
    conv.b.v
    ret.v
.func un_not2 args=2
    push.v arg.1
    not.v mode=2
    ret.v
.func un_conv1 args=2
    push.v arg.1
    conv.v.b mode=1
    conv.b.v
    ret.v
.func un_conv2 args=2
    push.v arg.1
    conv.v.d mode=2
    ret.v
.func scr_row args=4
.local line ri r
    push.v arg.0
    pop.v.v local.line
    push.d 0
    conv.d.v
    pop.v.v local.ri
row_loop:
    push.v local.ri
    push.s "length"
    conv.s.v
    push.v arg.3
    push.v keyval.k
    cmp.v.v objlt
    bf row_done
    push.v local.ri
    push.v arg.3
    push.v keyval.k
    push.v arg.2
    call.i "@@This@@", 0
    push.v arg.1
    callv.v 2
    pop.v.v local.r
    push.v local.line
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.v local.r
    add.v.v mode=1
    pop.v.v local.line
    push.v local.ri
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.ri
    b row_loop
row_done:
    push.v local.line
    call.i show_debug_message, 1
    popz.v
    pushi.e 0
    conv.i.v
    ret.v
.func scr_matrix args=3
.local li
    push.d 0
    conv.d.v
    pop.v.v local.li
mx_loop:
    push.v local.li
    push.s "length"
    conv.s.v
    push.v arg.2
    push.v keyval.k
    cmp.v.v objlt
    bf mx_done
    push.v arg.2
    push.v local.li
    push.v arg.2
    push.v keyval.k
    push.v arg.1
    push.v arg.0
    push.s " L"
    conv.s.v
    add.v.v mode=1
    push.v local.li
    add.v.v mode=1
    call.i scr_row, 4
    popz.v
    push.v local.li
    push.d 1
    conv.d.v
    add.v.v mode=1
    pop.v.v local.li
    b mx_loop
mx_done:
    pushi.e 0
    conv.i.v
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local vals
    push.d 4
    conv.d.v
    call.i "@@NewArray@@", 1
    push.i fn_five_text
    conv.i.v
    call.i scr_ref, 1
    push.s "toString"
    conv.s.v
    call.i "@@NewObject@@", 2
    push.i fn_seven
    conv.i.v
    call.i scr_ref, 1
    push.s "valueOf"
    conv.s.v
    call.i "@@NewObject@@", 2
    call.i "@@Null@@", 0
    push.d 0
    conv.d.v
    call.i "@@delete@@", 1
    push.s ""
    conv.s.v
    push.s "abc"
    conv.s.v
    push.s "0x10"
    conv.s.v
    push.s " 3 "
    conv.s.v
    push.s "12"
    conv.s.v
    push.b false
    conv.b.v
    push.b true
    conv.b.v
    push.d 1
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.d 0
    conv.d.v
    push.d 0
    conv.d.v
    div.v.v mode=1
    push.d 0
    conv.d.v
    neg.v mode=1
    push.d 2.5
    conv.d.v
    push.l 4294967297
    conv.l.v
    call.i "@@NewArray@@", 17
    pop.v.v local.vals
    push.v local.vals
    push.i op_add1
    conv.i.v
    call.i scr_ref, 1
    push.s "add1"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_add2
    conv.i.v
    call.i scr_ref, 1
    push.s "add2"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_sub
    conv.i.v
    call.i scr_ref, 1
    push.s "sub"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_mul
    conv.i.v
    call.i scr_ref, 1
    push.s "mul"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_div
    conv.i.v
    call.i scr_ref, 1
    push.s "div"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_mod
    conv.i.v
    call.i scr_ref, 1
    push.s "mod"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_lt
    conv.i.v
    call.i scr_ref, 1
    push.s "lt"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_le
    conv.i.v
    call.i scr_ref, 1
    push.s "le"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_gt
    conv.i.v
    call.i scr_ref, 1
    push.s "gt"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_ge
    conv.i.v
    call.i scr_ref, 1
    push.s "ge"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_eq
    conv.i.v
    call.i scr_ref, 1
    push.s "eq"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_ne
    conv.i.v
    call.i scr_ref, 1
    push.s "ne"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_seq
    conv.i.v
    call.i scr_ref, 1
    push.s "seq"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.i op_sne
    conv.i.v
    call.i scr_ref, 1
    push.s "sne"
    conv.s.v
    call.i scr_matrix, 3
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add1_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "add1 text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_add2_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "add2 text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "sub v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "sub int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "sub bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sub_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "sub text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "mul v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "mul int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "mul bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mul_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "mul text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "div v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "div int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "div bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_div_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "div text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "mod v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "mod int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "mod bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_mod_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "mod text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "lt v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "lt int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "lt bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_lt_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "lt text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "le v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "le int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "le bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_le_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "le text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "gt v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "gt int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "gt bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_gt_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "gt text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "ge v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "ge int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "ge bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ge_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "ge text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "eq v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "eq int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "eq bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_eq_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "eq text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "ne v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "ne int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "ne bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_ne_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "ne text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "seq v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "seq int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "seq bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_seq_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "seq text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rint16
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,int16"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rint32
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,int32"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rint64
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,int64"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rreal
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,real"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rbool
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,bool"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_rtext
    conv.i.v
    call.i scr_ref, 1
    push.s "sne v,text"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_lint64
    conv.i.v
    call.i scr_ref, 1
    push.s "sne int64,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_lbool
    conv.i.v
    call.i scr_ref, 1
    push.s "sne bool,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i op_sne_ltext
    conv.i.v
    call.i scr_ref, 1
    push.s "sne text,v"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_neg1
    conv.i.v
    call.i scr_ref, 1
    push.s "neg1"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_neg2
    conv.i.v
    call.i scr_ref, 1
    push.s "neg2"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_not1
    conv.i.v
    call.i scr_ref, 1
    push.s "not1"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_not2
    conv.i.v
    call.i scr_ref, 1
    push.s "not2"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_conv1
    conv.i.v
    call.i scr_ref, 1
    push.s "conv1"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.v local.vals
    push.d 0
    conv.d.v
    push.i un_conv2
    conv.i.v
    call.i scr_ref, 1
    push.s "conv2"
    conv.s.v
    call.i scr_row, 4
    popz.v
    push.s "neg1 typed|"
    conv.s.v
    pushi.e 3
    neg.i mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.i 70000
    neg.i mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.l 5000000000
    neg.l mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.d 2.5
    neg.d mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.b true
    neg.b mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.s "4"
    neg.s mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
    push.s "hex texts|"
    conv.s.v
    push.s "0xFFFFFFFF"
    conv.s.v
    push.d 0
    conv.d.v
    sub.v.v mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.s "0x80000000"
    conv.s.v
    push.d 1
    conv.d.v
    mul.v.v mode=1
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    push.s "0x1FFFFFFFF"
    conv.s.v
    neg.v mode=2
    add.v.v mode=1
    push.s "|"
    conv.s.v
    add.v.v mode=1
    call.i show_debug_message, 1
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=64 speed=60
.instance obj_main 0 0
