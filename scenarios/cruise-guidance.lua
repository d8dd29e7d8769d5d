-- The autopilot panel in the cruise: every button of both layers over the aircraft's autopilot
-- panel (mivra5 and mivra41) pressed by the captain and called out by the first officer, the
-- autopilot engaged, disconnected and engaged again, the flight directors and the autothrottle
-- off and on, the speed knob, LNAV and HDG SEL in the first officer's takeoff, the flight-mode
-- board (mivra38); then on the ground the same buttons pressed without a word.

-- The cruise set directly: flight directors on and autothrottle armed before the aircraft is in
-- the air, so that the first officer has nothing to call at once.
local function in_cruise()
  open_window(41000)        -- the larger view of the autopilot panel, in a window of its own
  wait(1)                   -- past the first draws of the gauges shown
  field(4, "i32", 1)        -- autothrottle armed
  field(8, "i32", 1)        -- flight directors on
  field(32, "i32", 2)       -- autothrottle mode
  field(608, "i32", 1)      -- panel lighting on
  field(56, "f64", 35000)   -- selected altitude
  token(74, 35000)          -- altitude, feet
  token(61, 280)            -- airspeed
  token(60, 0)              -- in the air
  var("mode", 9000)         -- CLB/CRUISE
  wait(2)                   -- the ground operations gauge mirrors the phase into modex
end

-- What a gauge did from transcript position `from` on: "say <folder\file>" and "cmd <code> <value>".
local function done_by(gauge, from)
  local done = {}
  local events = transcript()
  for i = from + 1, #events do
    local e = events[i]
    if e.module == gauge and e.kind == "phrase" then
      done[#done + 1] = "say " .. e.text:gsub("^sound\\talvorn\\767\\", ""):gsub("%.wav$", "")
    elseif e.module == gauge and e.kind == "command" then
      done[#done + 1] = "cmd " .. e.code .. " " .. e.value
    end
  end
  return table.concat(done, ", ")
end

-- The captain clicks a button; the gauge does exactly `expected` (in that order).
local function press(gauge, label, expected)
  local from = #transcript()
  click(gauge, label)
  local done = done_by(gauge, from)
  expect(done == expected, gauge .. " " .. label .. ": expected [" .. expected .. "], got [" .. done .. "]")
end

-- The buttons of both layers with the first officer's call and the command.
local buttons = {
  {"N1", "mcp\\n1", 9}, {"SPD", "mcp\\speed", 10}, {"VNAV", "mcp\\vnav", 15}, {"LNAV", "mcp\\lnav", 14},
  {"FL CH", "mcp\\flch", 16}, {"HDG HOLD", "mcp\\hdghold", 12}, {"HDG SEL", "mcp\\hdgsel", 13},
  {"ALT HOLD", "mcp\\althold", 11}, {"V/S", "mcp\\vs", 20}, {"B/CRS", "mcp\\backcourse", 17},
  {"LOC", "ldg\\armingloc", 18}, {"APP", "ldg\\ArmingApp", 19},
}
local layers = {"mivra5", "mivra41"}

in_cruise()
expect(said("mcp\\fdoff") + said("mcp\\atoff") + said("mcp\\apoff") == 0, "nothing called as the cruise is set")

note("every button of both autopilot layers, called out before it is pressed")
for _, layer in ipairs(layers) do
  for _, b in ipairs(buttons) do press(layer, b[1], "say " .. b[2] .. ", cmd " .. b[3] .. " 1") end
end
press("mivra5", "CHECKED", "say mcp\\seen")

note("the autopilot engaged from mivra5, disconnected, engaged again from mivra41")
press("mivra5", "A/P ENGAGE", "say mcp\\apon, cmd 2 1")
wait(1)
expect(field(0, "i32") == 2, "the autopilot is engaged")
press("mivra5", "A/P ENGAGE", "")
press("mivra41", "A/P ENGAGE", "")
field(0, "i32", 1)  -- the captain disconnects it
wait(1)
expect(said("mcp\\apoff") == 1, "the first officer calls the disconnect")
wait(20)
expect(said("mcp\\apoff") == 1, "once")
press("mivra41", "A/P ENGAGE", "")
field(0, "i32", 0)  -- the disconnect acknowledged: re-armed
wait(1)
press("mivra41", "A/P ENGAGE", "say mcp\\apon, cmd 2 1")
wait(1)
expect(field(0, "i32") == 2, "engaged again")
field(0, "i32", 1)
wait(1)
expect(said("mcp\\apoff") == 2, "the second disconnect is called too")
field(0, "i32", 0)
wait(1)
press("mivra5", "A/P ENGAGE", "say mcp\\apon, cmd 2 1")

note("flight directors and autothrottle off and on")
for _, item in ipairs({{8, "mcp\\fdoff", "mcp\\fdon"}, {4, "mcp\\atoff", "mcp\\aton"}}) do
  local offset, off, on = item[1], item[2], item[3]
  field(offset, "i32", 0)
  wait(5)
  expect(said(off) == 1, off .. " once")
  field(offset, "i32", 1)
  wait(5)
  expect(said(on) == 1, on .. " once, after " .. off)
end
field(32, "i32", 1)  -- autothrottle mode 1: its switch is not called
field(4, "i32", 0)
wait(5)
expect(said("mcp\\atoff") == 1, "the autothrottle is not called in mode 1")
field(32, "i32", 2)
wait(1)
expect(said("mcp\\atoff") == 2, "and called when the mode leaves 1")
field(4, "i32", 1)
wait(1)

note("the speed knob: intervention and clear alternate in autothrottle mode 4 only")
field(32, "i32", 4)
wait(1)
for _, layer in ipairs(layers) do
  press(layer, "SPEED KNOB", "cmd 8 1, say mcp\\speedi")
  press(layer, "SPEED KNOB", "cmd 8 0, say mcp\\speedc")
end
field(32, "i32", 5)
wait(1)
for _, layer in ipairs(layers) do
  press(layer, "SPEED KNOB", "cmd 8 1, say mcp\\speedi")
  press(layer, "SPEED KNOB", "cmd 8 1, say mcp\\speedi")
end
field(32, "i32", 2)

note("LNAV and HDG SEL while the first officer flies the takeoff (9800)")
var("mode", 9800)
wait(2)
for _, layer in ipairs(layers) do
  press(layer, "LNAV", "say mcp\\lnav2, cmd 14 1")
  press(layer, "HDG SEL", "say mcp\\hdgsel2, cmd 13 1")
  press(layer, "VNAV", "say mcp\\vnav, cmd 15 1")
end
var("mode", 9000)
wait(2)

note("the flight-mode board")
for _, mode in ipairs({{"VP", "pvnavpath"}, {"VS", "pvnavspeed"}, {"V", "pvs"}, {"LC", "pflch"},
                       {"AH", "palthold"}, {"AC", "paltcap"}, {"S", "pspeed"}, {"I", "aidle"}}) do
  press("mivra38", mode[1], "say mode\\" .. mode[2])
end

note("on the ground the buttons are pressed without a word; the board still speaks")
token(60, 1)
wait(1)
for _, layer in ipairs(layers) do
  for _, b in ipairs(buttons) do press(layer, b[1], "cmd " .. b[3] .. " 1") end
end
press("mivra5", "CHECKED", "")
field(0, "i32", 0)
wait(1)
press("mivra5", "A/P ENGAGE", "cmd 2 1")
field(8, "i32", 0)
field(4, "i32", 0)
wait(5)
expect(said("mcp\\fdoff") == 1 and said("mcp\\atoff") == 2, "flight directors and autothrottle off on the ground: no call")
press("mivra38", "AH", "say mode\\palthold")
note("the autopilot panel is done")
