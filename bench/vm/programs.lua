-- The benchmark programs in Lua 5.4; each prints "name seconds".
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

local function sum_loop(n)
  local sum = 0
  local i = 0
  while i < n do
    sum = sum + i
    i = i + 1
  end
  return sum
end

local function string_build(outer)
  local s
  for o = 1, outer do
    s = ""
    for i = 1, 100 do s = s .. "x" end
  end
  return s
end

local function array_fill(n)
  local a = {}
  for i = 0, n - 1 do a[i] = i end
  return a[n - 1]
end

-- The same fill into a table an object holds, by a method given the count.
local function array_fill_argument(n)
  local object = {}
  local function fill(self, count)
    self.a = {}
    for i = 0, count - 1 do self.a[i] = i end
    return self.a[count - 1]
  end
  return fill(object, n)
end

-- 10,000 objects, each with a step method called once per frame.
local Object = {}
Object.__index = Object
function Object:step()
  self.x = self.x + 1
  if self.x > 1000000000 then self.x = 0 end
end

local function object_step(count, frames)
  local objects = {}
  for i = 1, count do objects[i] = setmetatable({x = 0}, Object) end
  for _ = 1, frames do
    for i = 1, count do objects[i]:step() end
  end
  return objects[count].x
end

local function time(name, f, ...)
  local best = math.huge
  for _ = 1, 5 do
    local t0 = os.clock()
    f(...)
    local t = os.clock() - t0
    if t < best then best = t end
  end
  print(string.format("%s %.6f", name, best))
end

time("fib30", fib, 30)
time("sum_loop", sum_loop, 10000000)
time("string_build", string_build, 10000)
time("array_fill", array_fill, 1000000)
time("array_fill_argument", array_fill_argument, 1000000)
time("object_step", object_step, 10000, 500)
