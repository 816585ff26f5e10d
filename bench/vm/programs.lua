-- The benchmark programs in Lua 5.4; each prints "name seconds". A name is
-- the program's (the twin of each of its Dravik encodings), or
-- "program.encoding" where the encoding changes the work itself.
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

-- A string built by appending, then searched for its last piece.
local function string_search(pieces, searches)
  local s = ""
  for _ = 1, pieces do s = s .. "ab" end
  s = s .. "needle"
  local total = 0
  for _ = 1, searches do total = total + string.find(s, "needle", 1, true) end
  return total
end

-- A 2-D array filled and summed by nested loops.
local function array_2d(passes, rows, cols)
  local a = {}
  for _ = 1, passes do
    for i = 0, rows - 1 do
      local row = a[i]
      if not row then row = {}; a[i] = row end
      for j = 0, cols - 1 do row[j] = i + j end
    end
  end
  local total = 0
  for i = 0, rows - 1 do
    for j = 0, cols - 1 do total = total + a[i][j] end
  end
  return total
end

-- A list and a map filled and read back (the data-structure built-ins'
-- work: a growing array and a hash keyed by number).
local function ds_workout(n)
  local list = {}
  for i = 0, n - 1 do list[#list + 1] = i end
  local total = 0
  for i = 0, n - 1 do total = total + list[i + 1] end
  local map = {}
  for i = 0, n - 1 do if map[i] == nil then map[i] = i end end
  for i = 0, n - 1 do total = total + map[i] end
  return total
end

-- One object's variable grown by another's, n times.
local function with_other(n)
  local self, other = {x = 1}, {x = 0}
  for _ = 1, n do
    local s, o = other, self  -- inside the block: self and other swap
    s.x = s.x + o.x
  end
  return other.x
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

local programs = {
  {"fib30", fib, 30},
  {"sum_loop", sum_loop, 10000000},
  {"string_build", string_build, 10000},
  {"array_fill", array_fill, 1000000},
  {"array_fill.self_argument0", array_fill_argument, 1000000},
  {"string_search", string_search, 1000, 20000},
  {"array_2d", array_2d, 10, 100, 1000},
  {"ds_workout", ds_workout, 100000},
  {"with_other", with_other, 1000000},
  {"object_step", object_step, 10000, 500},
}

-- "programs.lua NAME" runs that program once, untimed (for instruction
-- counts under callgrind); no argument times them all.
local only = ...
for _, p in ipairs(programs) do
  if only == nil then
    time(p[1], p[2], table.unpack(p, 3))
  elseif p[1] == only then
    p[2](table.unpack(p, 3))
  end
end
