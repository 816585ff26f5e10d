; Class-style code of an object-model game: constructors, methods on the
; prototype, inheritance through Object.create and through
; F.prototype = new G(), instanceof, and a method added to Array.prototype.
; The first hierarchy reaches "prototype" by name (obj["prototype"]), the
; second by its variable id (obj.prototype, instance slot 0). Every line is
; what an ES5 engine prints for the same program.
.game name="objmodel_class_prototypes" width=64 height=64 objectmodel=1

; Top-level code runs once at load (object model): it only jumps over the
; functions it defines.
.script scr_lib
    b lib_end
.include "../../lib/objmodel_helpers.inc"

; function Animal(name) { this.name = name; }
.func scr_animal args=1
    push.v arg.0
    push.s "name"
    conv.s.v
    call.i "@@This@@", 0
    pop.v.v keyval.k
    push.s "ignored"
    conv.s.v
    ret.v
; Animal.prototype.speak = function () { return this.name + " makes a sound"; }
.func scr_animal_speak args=0
    push.s "name"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.s " makes a sound"
    conv.s.v
    add.v.v mode=1
    ret.v
; function Dog(name) { Animal.call(this, name); }
.func scr_dog args=1
    push.v arg.0
    call.i "@@This@@", 0
    push.s "call"
    conv.s.v
    push.v global.Animal
    call.i scr_m2, 4
    popz.v
    push.s "ignored"
    conv.s.v
    ret.v
; Dog.prototype.speak = function () { return this.name + " barks"; }
.func scr_dog_speak args=0
    push.s "name"
    conv.s.v
    call.i "@@This@@", 0
    push.v keyval.k
    push.s " barks"
    conv.s.v
    add.v.v mode=1
    ret.v

; function Vehicle(wheels) { this.wheels = wheels; }
.func scr_vehicle args=1
    push.v arg.0
    call.i "@@This@@", 0
    pop.v.v objval.wheels
    push.s "ignored"
    conv.s.v
    ret.v
; Vehicle.prototype.describe = function () { return this.wheels + " wheels"; }
.func scr_vehicle_describe args=0
    call.i "@@This@@", 0
    push.v objval.wheels
    push.s " wheels"
    conv.s.v
    add.v.v mode=1
    ret.v
; function Car() { Vehicle.call(this, 4); }
.func scr_car args=0
    push.d 4
    conv.d.v
    call.i "@@This@@", 0
    push.s "call"
    conv.s.v
    push.v global.Vehicle
    call.i scr_m2, 4
    popz.v
    push.s "ignored"
    conv.s.v
    ret.v
; function Bike() {}
.func scr_bike args=0
    push.s "ignored"
    conv.s.v
    ret.v

; Array.prototype.total = function () { return this.reduce(add, 0); }
.func scr_total args=0
    push.d 0
    conv.d.v
    push.i scr_plus
    conv.i.v
    call.i scr_ref, 1
    push.s "reduce"
    conv.s.v
    call.i "@@This@@", 0
    call.i scr_m2, 4
    ret.v
.func scr_plus args=2
    push.v arg.0
    push.v arg.1
    add.v.v mode=2
    ret.v
lib_end:
    exit.i

.object obj_main
.event create
.local a d s
    ; ---- by name: Animal and Dog (Object.create)
    push.i scr_animal
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Animal
    push.i scr_animal_speak
    conv.i.v
    call.i scr_ref, 1
    push.s "speak"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v global.Animal
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    push.i scr_dog
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Dog
    ; Dog["prototype"] = Object.create(Animal["prototype"])
    push.s "prototype"
    conv.s.v
    push.v global.Animal
    call.i scr_get, 2
    push.s "create"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "prototype"
    conv.s.v
    push.v global.Dog
    pop.v.v keyval.k
    ; Dog.prototype.constructor = Dog; Dog.prototype.speak = ...
    push.v global.Dog
    push.s "constructor"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v global.Dog
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    push.i scr_dog_speak
    conv.i.v
    call.i scr_ref, 1
    push.s "speak"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v global.Dog
    call.i scr_get, 2
    call.i scr_set, 3
    popz.v
    ; a = new Animal("Rex"); d = new Dog("Fido")
    push.s "Rex"
    conv.s.v
    push.v global.Animal
    call.i scr_new1, 2
    pop.v.v local.a
    push.s "Fido"
    conv.s.v
    push.v global.Dog
    call.i scr_new1, 2
    pop.v.v local.d
    push.s "speak"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "a.speak()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "speak"
    conv.s.v
    push.v local.d
    call.i scr_m0, 2
    push.s "d.speak()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Dog
    push.v local.d
    call.i scr_is, 2
    push.s "d instanceof Dog="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Animal
    push.v local.d
    call.i scr_is, 2
    push.s "d instanceof Animal="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Dog
    push.v local.a
    call.i scr_is, 2
    push.s "a instanceof Dog="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "constructor"
    conv.s.v
    push.v local.d
    call.i scr_get, 2
    push.v global.Dog
    call.i scr_same, 2
    push.s "d.constructor === Dog="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "constructor"
    conv.s.v
    push.v local.a
    call.i scr_get, 2
    push.v global.Animal
    call.i scr_same, 2
    push.s "a.constructor === Animal="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Object.getPrototypeOf(d) === Dog["prototype"]
    push.v local.d
    push.s "getPrototypeOf"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.s "prototype"
    conv.s.v
    push.v global.Dog
    call.i scr_get, 2
    call.i scr_same, 2
    push.s "getPrototypeOf(d) === Dog.prototype="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; Animal.prototype.isPrototypeOf(d)
    push.v local.d
    push.s "isPrototypeOf"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v global.Animal
    call.i scr_get, 2
    call.i scr_m1, 3
    push.s "Animal.prototype.isPrototypeOf(d)="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "name"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.d
    call.i scr_m1, 3
    push.s "d.hasOwnProperty(\"name\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "speak"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.d
    call.i scr_m1, 3
    push.s "d.hasOwnProperty(\"speak\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "prototype"
    conv.s.v
    push.v global.Animal
    call.i scr_get, 2
    call.i "@@typeof@@", 1
    push.s "typeof Animal.prototype="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; ---- by id: Vehicle, Car (Object.create) and Bike (= new Vehicle(2))
    push.i scr_vehicle
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Vehicle
    push.i scr_vehicle_describe
    conv.i.v
    call.i scr_ref, 1
    push.v global.Vehicle
    push.v objval.prototype
    pop.v.v objval.describe
    push.i scr_car
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Car
    push.v global.Vehicle
    push.v objval.prototype
    push.s "create"
    conv.s.v
    push.s "Object"
    conv.s.v
    call.i scr_g, 1
    call.i scr_m1, 3
    push.v global.Car
    pop.v.v objval.prototype
    push.i scr_bike
    conv.i.v
    call.i scr_ref, 1
    pop.v.v global.Bike
    push.d 2
    conv.d.v
    push.v global.Vehicle
    call.i scr_new1, 2
    push.v global.Bike
    pop.v.v objval.prototype
    ; s = new Car(); describe both
    push.d 0
    conv.d.v
    push.v global.Car
    call.i scr_new1, 2
    pop.v.v local.s
    push.s "describe"
    conv.s.v
    push.v local.s
    call.i scr_m0, 2
    push.s "new Car().describe()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.d 0
    conv.d.v
    push.v global.Bike
    call.i scr_new1, 2
    pop.v.v local.a
    push.s "describe"
    conv.s.v
    push.v local.a
    call.i scr_m0, 2
    push.s "new Bike().describe()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Vehicle
    push.v local.a
    call.i scr_is, 2
    push.s "bike instanceof Vehicle="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Car
    push.v local.a
    call.i scr_is, 2
    push.s "bike instanceof Car="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.v global.Vehicle
    push.v local.s
    call.i scr_is, 2
    push.s "car instanceof Vehicle="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the bike's constructor is Vehicle's (inherited through new Vehicle(2))
    push.v local.a
    push.v objval.constructor
    push.v global.Vehicle
    call.i scr_same, 2
    push.s "bike.constructor === Vehicle="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "wheels"
    conv.s.v
    push.s "hasOwnProperty"
    conv.s.v
    push.v local.a
    call.i scr_m1, 3
    push.s "bike.hasOwnProperty(\"wheels\")="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; the two spellings reach the same slot
    push.s "prototype"
    conv.s.v
    push.v global.Car
    call.i scr_get, 2
    push.v global.Car
    push.v objval.prototype
    call.i scr_same, 2
    push.s "Car[\"prototype\"] === Car.prototype="
    conv.s.v
    call.i scr_show, 2
    popz.v

    ; ---- Array.prototype, by id and by name
    push.i scr_total
    conv.i.v
    call.i scr_ref, 1
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    push.v objval.prototype
    pop.v.v objval.total
    push.d 3
    conv.d.v
    push.d 2
    conv.d.v
    push.d 1
    conv.d.v
    call.i "@@NewArray@@", 3
    pop.v.v local.d
    push.s "total"
    conv.s.v
    push.v local.d
    call.i scr_m0, 2
    push.s "[1, 2, 3].total()="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "push"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.s "Array"
    conv.s.v
    call.i scr_g, 1
    call.i scr_get, 2
    call.i scr_get, 2
    call.i "@@typeof@@", 1
    push.s "typeof Array[\"prototype\"].push="
    conv.s.v
    call.i scr_show, 2
    popz.v
    ; an Array's own "prototype" is an ordinary property, beside its elements
    push.s "own"
    conv.s.v
    push.s "prototype"
    conv.s.v
    push.v local.d
    call.i scr_set, 3
    popz.v
    push.s "prototype"
    conv.s.v
    push.v local.d
    call.i scr_get, 2
    push.s "a.prototype="
    conv.s.v
    call.i scr_show, 2
    popz.v
    push.s "join"
    conv.s.v
    push.v local.d
    call.i scr_m0, 2
    push.s "a.join() after it="
    conv.s.v
    call.i scr_show, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_main speed=60
.instance obj_main 0 0
