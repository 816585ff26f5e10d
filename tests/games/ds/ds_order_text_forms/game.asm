; The order that the ds text forms show: a queue's slots after a compaction
; (dequeued and moved items stay in the text), a stack written and an
; older-layout stack text read, a priority's ties and the entry that moves
; into a deleted one's place, list sorts (stable up, equal items reversed
; down; a string without text compares above every non-empty text
; whichever side it is on), list inserts, deletes, replaces and sets at and past the edges.

.game name="ds_order_text_forms" width=64 height=48

.include "../../lib/say.inc"

.include "../../lib/sayq.inc"


.object obj_main
.event create
    call.i ds_queue_create, 0
    pop.v.v self.q
    push.d 1.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 3.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 4.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 5.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 6.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 7.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 8.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 9.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 11.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 12.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 13.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 14.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 15.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 16.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 17.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 18.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 19.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    push.d 20.0
    conv.d.v
    push.v self.q
    call.i ds_queue_enqueue, 2
    popz.v
    pushi.e 0
    pop.v.i self.sum
    pushi.e 0
    pop.v.i self.i
deq_top:
    push.v self.i
    pushi.e 18
    cmp.i.v lt
    bf deq_end
    push.v self.q
    call.i ds_queue_dequeue, 1
    push.v self.sum
    add.v.v
    pop.v.v self.sum
    push.v self.i
    pushi.e 1
    add.i.v
    pop.v.v self.i
    b deq_top
deq_end:
    push.v self.sum
    push.s "queue dequeued sum: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.q
    call.i ds_queue_size, 1
    push.s "queue size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.q
    call.i ds_queue_head, 1
    push.s "queue head: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.q
    call.i ds_queue_tail, 1
    push.s "queue tail: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.q
    call.i ds_queue_write, 1
    pop.v.v self.qt
    push.v self.qt
    push.s "queue text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_queue_create, 0
    pop.v.v self.q2
    push.v self.qt
    push.v self.q2
    call.i ds_queue_read, 2
    popz.v
    push.v self.q2
    call.i ds_queue_dequeue, 1
    push.s "queue read dequeue: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.q2
    call.i ds_queue_size, 1
    push.s "queue read size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "y"
    conv.s.v
    push.s "x"
    conv.s.v
    push.v self.q2
    call.i ds_queue_enqueue, 3
    popz.v
    push.v self.q2
    call.i ds_queue_tail, 1
    push.s "queue read tail after enqueue: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_stack_create, 0
    pop.v.v self.s
    push.d 3.0
    conv.d.v
    push.s "two"
    conv.s.v
    push.d 1.0
    conv.d.v
    push.v self.s
    call.i ds_stack_push, 4
    popz.v
    push.v self.s
    call.i ds_stack_write, 1
    push.s "stack text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "6500000002000000000000000000000000001C4001000000020000006869"
    conv.s.v
    push.v self.s
    call.i ds_stack_read, 2
    popz.v
    push.v self.s
    call.i ds_stack_size, 1
    push.s "old stack size: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "9999000000"
    conv.s.v
    push.v self.s
    call.i ds_stack_read, 2
    popz.v
    push.v self.s
    call.i ds_stack_size, 1
    push.s "old stack size after a wrong tag: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    call.i ds_stack_pop, 1
    push.s "old stack pop: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    call.i ds_stack_pop, 1
    push.s "old stack pop again: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.s
    call.i ds_stack_pop, 1
    push.s "empty stack pop: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_priority_create, 0
    pop.v.v self.p
    push.d 1.0
    conv.d.v
    push.d 10.0
    conv.d.v
    push.v self.p
    call.i ds_priority_add, 3
    popz.v
    push.d 2.0
    conv.d.v
    push.d 20.0
    conv.d.v
    push.v self.p
    call.i ds_priority_add, 3
    popz.v
    push.d 2.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.v self.p
    call.i ds_priority_add, 3
    popz.v
    push.d 0.0
    conv.d.v
    push.d 40.0
    conv.d.v
    push.v self.p
    call.i ds_priority_add, 3
    popz.v
    push.v self.p
    call.i ds_priority_find_max, 1
    push.s "priority max: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.p
    call.i ds_priority_delete_max, 1
    push.s "priority delete max: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.p
    call.i ds_priority_write, 1
    push.s "priority text: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.p
    call.i ds_priority_delete_min, 1
    push.s "priority delete min: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 30.0
    conv.d.v
    push.v self.p
    call.i ds_priority_find_priority, 2
    push.s "priority find 30: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d -5.0
    conv.d.v
    push.d 30.0
    conv.d.v
    push.v self.p
    call.i ds_priority_change_priority, 3
    popz.v
    push.v self.p
    call.i ds_priority_find_min, 1
    push.s "priority min after change: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1.000000001
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1.0000000005
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.l
    call.i ds_list_sort, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "sorted numbers up: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.l
    call.i ds_list_destroy, 1
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 2.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1.000000001
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 0.5
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.d 1.0000000005
    conv.d.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.l
    call.i ds_list_sort, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "sorted numbers down: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.l
    call.i ds_list_destroy, 1
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.s "b"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "B"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s notext
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    pushi.e 1
    conv.i.v
    push.v self.l
    call.i ds_list_sort, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "sorted texts up: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.l
    call.i ds_list_destroy, 1
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.s "b"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "a"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "B"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s notext
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    push.s "ab"
    conv.s.v
    push.v self.l
    call.i ds_list_add, 2
    popz.v
    pushi.e 0
    conv.i.v
    push.v self.l
    call.i ds_list_sort, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "sorted texts down: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.v self.l
    call.i ds_list_destroy, 1
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l
    push.d 2.0
    conv.d.v
    push.d 1.0
    conv.d.v
    push.v self.l
    call.i ds_list_add, 3
    popz.v
    push.d 3.0
    conv.d.v
    pushi.e 2
    conv.i.v
    push.v self.l
    call.i ds_list_insert, 3
    popz.v
    push.d 9.0
    conv.d.v
    pushi.e 4
    conv.i.v
    push.v self.l
    call.i ds_list_insert, 3
    popz.v
    push.d 9.0
    conv.d.v
    pushi.e -1
    conv.i.v
    push.v self.l
    call.i ds_list_insert, 3
    popz.v
    pushi.e 3
    conv.i.v
    push.v self.l
    call.i ds_list_delete, 2
    popz.v
    pushi.e -1
    conv.i.v
    push.v self.l
    call.i ds_list_delete, 2
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "list after edge inserts and deletes: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 9.0
    conv.d.v
    pushi.e 3
    conv.i.v
    push.v self.l
    call.i ds_list_replace, 3
    popz.v
    push.s "one"
    conv.s.v
    pushi.e 0
    conv.i.v
    push.v self.l
    call.i ds_list_replace, 3
    popz.v
    push.v self.l
    call.i ds_list_write, 1
    push.s "list after replaces: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    call.i ds_list_create, 0
    pop.v.v self.l2
    push.s "five"
    conv.s.v
    pushi.e 5
    conv.i.v
    push.v self.l2
    call.i ds_list_set, 3
    popz.v
    push.v self.l2
    call.i ds_list_write, 1
    push.s "set 5 on an empty list: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 4
    conv.i.v
    pushi.e 4
    conv.i.v
    call.i ds_grid_create, 2
    pop.v.v self.g
    pushi.e 0
    conv.i.v
    pushi.e -1
    conv.i.v
    push.v self.g
    call.i ds_grid_get, 3
    push.s "grid outside read: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 1.0
    conv.d.v
    pushi.e 0
    conv.i.v
    pushi.e 4
    conv.i.v
    push.v self.g
    call.i ds_grid_set, 4
    popz.v
    push.d 2.0
    conv.d.v
    pushi.e 1
    conv.i.v
    pushi.e -5
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.g
    call.i ds_grid_set_region, 6
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_get_sum, 5
    push.s "grid region sum: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 10.0
    conv.d.v
    push.d 1.5
    conv.d.v
    push.d 0.0
    conv.d.v
    push.d 0.0
    conv.d.v
    push.v self.g
    call.i ds_grid_add_disk, 5
    popz.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.g
    call.i ds_grid_get_sum, 5
    push.s "grid sum after the disk: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_get_max, 5
    push.s "grid max: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 12.0
    conv.d.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_value_x, 6
    push.s "grid first 12 x: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 12.0
    conv.d.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_value_y, 6
    push.s "grid first 12 y: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "s"
    conv.s.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    push.v self.g
    call.i ds_grid_set_post, 4
    push.s "grid set_post: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    pushi.e 3
    conv.i.v
    pushi.e 3
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_get_mean, 5
    push.s "grid mean of the reals: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.d 0.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.d 3.0
    conv.d.v
    push.v self.g
    call.i ds_grid_get_disk_sum, 4
    push.s "grid disk sum over a text cell: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
    push.s "s"
    conv.s.v
    pushi.e 9
    conv.i.v
    pushi.e 9
    conv.i.v
    pushi.e 0
    conv.i.v
    pushi.e 0
    conv.i.v
    push.v self.g
    call.i ds_grid_value_exists, 6
    push.s "grid text cell found: "
    conv.s.v
    call.i scr_sayq, 2
    popz.v
.event step
    call.i game_end, 0
    popz.v

.room rm_main width=64 height=48 speed=30
.instance obj_main 0 0
