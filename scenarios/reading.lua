-- What the captain reads off the crew's windows and hears, shared by the scenarios. A scenario
-- loads it with `local reading = require("reading")`.
local reading = {}

-- The phrases of the last sentence of a group, by folder\file, joined by blanks.
function reading.sentence(group)
  local said
  for _, e in ipairs(transcript()) do
    if e.kind == "sentence" and e.text == group then
      local parts = {}
      for _, path in ipairs(e.parts) do
        parts[#parts + 1] = path:gsub("^sound\\talvorn\\767\\", ""):gsub("%.wav$", "")
      end
      said = table.concat(parts, " ")
    end
  end
  return said
end

-- The departure clock as the ground operations panel shows it ("+30"), nil when it shows none.
function reading.clock()
  for _, e in ipairs(elements("mivra13")) do
    local minutes = e.kind == "text" and e.text:match("^%+(%d+)$")
    if minutes then return tonumber(minutes) end
  end
  return nil
end

return reading
