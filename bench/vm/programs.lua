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

-- 1,000 objects in a list, each with two methods that read and write its
-- properties, walked 100 times.
local function object_methods(n, walks)
  local function area(self) return self.w * self.h end
  local function grow(self, d) self.w = self.w + d end
  local head = nil
  for i = 0, n - 1 do
    head = {w = i % 7 + 1, h = i % 5 + 1, next = head, area = area, grow = grow}
  end
  local total = 0
  for _ = 1, walks do
    local o = head
    while o ~= nil do
      total = total + o:area()
      o:grow(1)
      o = o.next
    end
  end
  return total
end

-- A room of 1,000 16x16 boxes in a grid of 40 x 25 cells of 20 pixels, each
-- moving by its hsp (-1, 0 or 1) and bouncing off its neighbours, with the
-- queries a game's step asks of the engine answered by a spatial hash of
-- 32-pixel cells (as a Lua game keeps its own): a box at (x, y) covers
-- x .. x + 15 and y .. y + 15, both ends included.
local CELL = 32
local function cell_key(cx, cy) return (cx + 4096) * 8192 + (cy + 4096) end

local function grid_add(grid, box)
  local key = cell_key(box.x // CELL, box.y // CELL)
  local cell = grid[key]
  if not cell then cell = {}; grid[key] = cell end
  cell[box] = true
  box.key = key
end

local function grid_move(grid, box, x)
  box.x = x
  local key = cell_key(x // CELL, box.y // CELL)
  if key ~= box.key then
    grid[box.key][box] = nil
    grid_add(grid, box)
  end
end

-- The first box other than skip that overlaps x1..x2 x y1..y2, or nil.
local function grid_find(grid, skip, x1, y1, x2, y2)
  for cx = (x1 - 15) // CELL, x2 // CELL do
    for cy = (y1 - 15) // CELL, y2 // CELL do
      local cell = grid[cell_key(cx, cy)]
      if cell then
        for box in pairs(cell) do
          if box ~= skip and box.x <= x2 and box.x + 15 >= x1 and box.y <= y2 and box.y + 15 >= y1 then
            return box
          end
        end
      end
    end
  end
  return nil
end

local function collision_step(count, columns, frames)
  local grid, boxes = {}, {}
  for i = 0, count - 1 do
    local box = {x = i % columns * 20, y = i // columns * 20, hsp = i % 3 - 1, hits = 0}
    grid_add(grid, box)
    boxes[#boxes + 1] = box
  end
  for _ = 1, frames do
    for _, self in ipairs(boxes) do
      local x, y = self.x + self.hsp, self.y
      if grid_find(grid, self, x, y, x + 15, y + 15) then
        self.hsp = -self.hsp
      else
        grid_move(grid, self, x)
      end
      x, y = self.x, self.y + 5
      if grid_find(grid, self, x, y, x + 15, y + 15) then self.hits = self.hits + 1 end
      if grid_find(grid, self, self.x - 8, self.y - 8, self.x + 23, self.y + 23) then self.hits = self.hits + 1 end
    end
  end
  local total = 0
  for _, box in ipairs(boxes) do total = total + box.x + box.hits end
  return total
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
  {"object_methods", object_methods, 1000, 100},
  {"collision_step", collision_step, 1000, 40, 100},
}

-- "programs.lua NAME" runs that program once, untimed (for instruction
-- counts under callgrind), and prints its result; no argument times them
-- all.
local only = ...
for _, p in ipairs(programs) do
  if only == nil then
    time(p[1], p[2], table.unpack(p, 3))
  elseif p[1] == only then
    print(p[2](table.unpack(p, 3)))
  end
end
