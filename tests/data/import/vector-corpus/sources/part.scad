// A 2D plate: an outline with a round hole and a slot.
difference() {
    union() { square([80, 50]); translate([80, 25]) circle(r = 25, $fn = 48); }
    translate([25, 25]) circle(r = 12, $fn = 36);
    translate([70, 15]) square([30, 20]);
}
