precision mediump float;
varying vec4 v_vColour;
uniform vec4 u_tint;
// Inverts the colour, then tints it.
void main() {
    gl_FragColor = vec4(1.0 - v_vColour.rgb, v_vColour.a) * u_tint;
}
