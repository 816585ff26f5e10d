// The executable's entry point.
#include "app/entry.h"

int main(int argc, char** argv) { return Dravik_Main(argc, argv); }
