-- A counter object with two methods doing the same: "bump" reads self.x and
-- writes self.x + 1, "bumpSelf" first keeps self in a local and works
-- through it. ROUNDS rounds of 2,000,000 calls of the method named by the
-- second argument. Prints the counter.
local rounds, method = tonumber(arg[1]), arg[2]
local o = {x = 0}
function o.bump(this) this.x = this.x + 1 end
function o.bumpSelf(this) local self = this; self.x = self.x + 1 end
for r = 1, rounds do
  for i = 1, 1000000 do
    o[method](o)
    o[method](o)
  end
end
print("selfcall " .. o.x)
