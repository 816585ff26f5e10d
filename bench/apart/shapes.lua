-- A class hierarchy with metatables: Shape, and Circle and Rect inheriting
-- from it, methods on the classes and a visitor (shapes.src).
local rounds = tonumber(arg[1])
local Shape = {}
Shape.__index = Shape
function Shape.scale(self) return 1 + self.k % 3 end
local Circle = setmetatable({}, Shape)
Circle.__index = Circle
function Circle.new(k) return setmetatable({ k = k, r = k % 5 + 1 }, Circle) end
function Circle.area(self) return 3 * self.r * self.r * self:scale() end
function Circle.accept(self, v) return v:circle(self) end
local Rect = setmetatable({}, Shape)
Rect.__index = Rect
function Rect.new(k) return setmetatable({ k = k, w = k % 4 + 1, h = k % 6 + 1 }, Rect) end
function Rect.area(self) return self.w * self.h * self:scale() end
function Rect.accept(self, v) return v:rect(self) end
local visitor = {
  circle = function(_, c) return c:area() + c.r end,
  rect = function(_, r) return r:area() + r.w - r.h end,
}
local total = 0
local shapes = {}
for r = 0, rounds - 1 do
  for i = 0, 299 do
    if i % 2 == 0 then shapes[i] = Circle.new(i + r) else shapes[i] = Rect.new(i + r) end
  end
  for _ = 1, 3 do
    for i = 0, 299 do total = total + shapes[i]:accept(visitor) end
  end
end
print("shapes " .. total)
