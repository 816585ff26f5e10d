-- ROUNDS rounds of: 100,000 string .. number concatenations in a table,
-- joined with commas, split back and checked. Prints the last round's joined
-- length, the number of pieces and the last piece.
local rounds = tonumber(arg[1])
local line = "strings"
for r = 0, rounds - 1 do
  local parts = {}
  for i = 0, 99999 do parts[#parts + 1] = "item" .. (i + r) end
  local joined = table.concat(parts, ",")
  local back = {}
  for piece in string.gmatch(joined, "([^,]*)") do back[#back + 1] = piece end
  line = "strings " .. #joined .. " " .. #back .. " " .. back[#back]
end
print(line)
