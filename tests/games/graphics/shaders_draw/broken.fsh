precision mediump float;
void main() {
    gl_FragColor = undefined_colour;
}
