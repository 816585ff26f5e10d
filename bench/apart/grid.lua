-- Breadth-first and cheapest-path searches on a 60 x 60 grid, ROUNDS
-- times: a queue in a table and a binary heap written here (grid.src).
local rounds = tonumber(arg[1])
local wall, cost = {}, {}
local s = 4242
for i = 0, 3599 do
  s = (s * 16807) % 2147483647
  wall[i] = (s % 100) < 25
  cost[i] = (s % 9) + 1
end
wall[0] = false
local heap, hn = {}, 0
local function push(v)
  hn = hn + 1
  local i = hn
  heap[i] = v
  while i > 1 do
    local p = i // 2
    if heap[p] <= heap[i] then break end
    heap[p], heap[i] = heap[i], heap[p]
    i = p
  end
end
local function pop()
  local top = heap[1]
  heap[1] = heap[hn]
  heap[hn] = nil
  hn = hn - 1
  local i = 1
  while true do
    local l, r, m = 2 * i, 2 * i + 1, i
    if l <= hn and heap[l] < heap[m] then m = l end
    if r <= hn and heap[r] < heap[m] then m = r end
    if m == i then break end
    heap[m], heap[i] = heap[i], heap[m]
    i = m
  end
  return top
end
local function each(f, c, d)
  local x = c % 60
  local y = (c - x) // 60
  if x > 0 then f(c - 1, d) end
  if x < 59 then f(c + 1, d) end
  if y > 0 then f(c - 60, d) end
  if y < 59 then f(c + 60, d) end
end
local dist, best, q, qh, qt = {}, {}, {}, 1, 0
local function bfs_try(n, d)
  if not wall[n] and dist[n] < 0 then
    dist[n] = d
    qt = qt + 1
    q[qt] = n
  end
end
local function path_try(n, d)
  if not wall[n] then
    local nd = d + cost[n]
    if nd < best[n] then
      best[n] = nd
      push(nd * 4096 + n)
    end
  end
end
local sum = 0
for _ = 1, rounds do
  for i = 0, 3599 do dist[i] = -1; best[i] = 1000000000 end
  dist[0] = 0
  q, qh, qt = { 0 }, 1, 1
  while qh <= qt do
    local c = q[qh]
    qh = qh + 1
    sum = sum + dist[c] + 1
    each(bfs_try, c, dist[c] + 1)
  end
  best[0] = 0
  push(0)
  while hn > 0 do
    local e = pop()
    local c = e % 4096
    local d = (e - c) // 4096
    if d <= best[c] then
      sum = sum + d
      each(path_try, c, d)
    end
  end
end
print("grid " .. sum)
