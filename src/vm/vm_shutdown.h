// What shut-down asks of the interpreter, apart from the headers every
// handler includes: the run's code table and the stack checks' notes go
// back to the state of process start.
#pragma once

// The table's code objects (the rooms' and the game-end code) go and the
// chunk is forgotten: the next run's table starts empty and nothing reads
// this run's image.
void Code_Reset();

// With no code running: forgets the with-records, the frames' item words,
// the last stop and the frames an exception closed.
void VM_ForgetStackChecks();
