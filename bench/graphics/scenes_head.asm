; The six scenes of the side-by-side benchmark (run_scenes.sh), each drawing
; the same picture as love/scenes/main.lua. This is the game's start:
; make_scenes.py writes the scenes' code after it and scenes_tail.asm (the
; rooms) last, with the tile layer's cells, and makes tiles.png.
; Run as "-game FILE -scene S SAVE":
;   0  2,000 sprites rotated, scaled, tinted (alpha 0.8) and filtered;
;   1  250 lines of TrueType text (DejaVuSans.ttf beside the game, 9 points:
;      12 pixels, as LÖVE's size 12), coloured;
;   2  a 100 x 75 tile layer of 8 x 8 tiles and 500 moving sprites;
;   3  6,000 primitives (filled rectangles and triangles, own colours);
;   4  30,000 particles (500 a frame, each living 60 frames);
;   5  200 sprites into a 400 x 300 surface, drawn at twice its size.
; SAVE "-": ten frames pass, "clock started" is printed, frames are counted
; for 2 seconds, "scene S: fps F frames K" is printed and the game ends
; 300 ms later (the script reads the processor times meanwhile). Otherwise
; the screen is saved to the file SAVE at the 30th frame and the game ends.
; The game's and the rooms' speed is a million frames a second: no frame
; waits.
.game name="scenes_bench" width=800 height=600 major=2 fps=1000000

.sprite spr_ball "ball.png" xorigin=16 yorigin=16 collision=0
.background bg_tiles "tiles.png" tilewidth=8 tileheight=8 columns=8 tilecount=64

; A sprite that moves by itself, turned round at the room's edges.
.object obj_ball sprite=spr_ball
.event create
    pushi.e 4
    conv.i.v
    pop.v.v self.hs
    pushi.e 3
    conv.i.v
    pop.v.v self.vs
.event step
    push.v self.x
    push.v self.hs
    add.v.v
    pop.v.v self.x
    push.v self.y
    push.v self.vs
    add.v.v
    pop.v.v self.y
    push.v self.x
    pushi.e 0
    cmp.i.v lt
    bt turn_h
    push.v self.x
    push.i 800
    conv.i.v
    cmp.v.v gt
    bf check_v
turn_h:
    push.v self.hs
    neg.v
    pop.v.v self.hs
check_v:
    push.v self.y
    pushi.e 0
    cmp.i.v lt
    bt turn_v
    push.v self.y
    push.i 600
    conv.i.v
    cmp.v.v gt
    bf moved
turn_v:
    push.v self.vs
    neg.v
    pop.v.v self.vs
moved:
