-- Events of a long cruise: the ETOPS checks (e2, then e5 while e2's switch is still held), a
-- crew situation answered, and a bird strike reported.
--
-- Where the first-officer command panel (mivra24) is built its ETOPS button opens the ETOPS
-- window and its MAN EVENT, pressed at the clock's second 45, raises the smoke situation; the
-- crew menu (mivra12) opens the bird-strike window with N-NORM. Without them the captain opens the windows from the window menu and the
-- scenario raises the situation.

local function in_cruise()
  token(60, 0)              -- airborne
  token(74, 37000)          -- altitude, feet
  token(61, 290)            -- airspeed
  field(608, "i32", 1)      -- panel lighting on
  var("mode", 9000)         -- CLB/CRUISE
end

local function commands(code)
  local sent = {}
  for _, e in ipairs(transcript()) do
    if e.kind == "command" and e.code == code then sent[#sent + 1] = {value = e.value, time = e.time} end
  end
  return sent
end

in_cruise()
wait_seconds(2)
expect(not elements("mivra37")[2].hidden, "the ETOPS window's lit picture shows with the panel lighting")

note("the ETOPS checks")
if loaded("mivra24") then
  open_window(12000)        -- the first officer's command panel, from the crew menu
  click("mivra24", "ETOPS")
else
  open_window(29000)
end
wait_window(29000, 1)
click("mivra37", "E2")
expect(said("etops\\e2") == 1, "the first officer's second ETOPS check")
local e2 = now()
wait_seconds(5)
click("mivra37", "E5")
expect(said("etops\\e5") == 1, "the fifth ETOPS check")
wait_seconds(35)
local switch = commands(99)
expect(#switch == 3, "the ETOPS check switch: held, released, pressed: " .. #switch .. " commands")
expect(switch[1].value == 1 and math.abs(switch[1].time - e2 - 41 / 18) < 0.01, "held 41 updates after e2")
expect(switch[2].value == 0 and math.abs(switch[2].time - e2 - 541 / 18) < 0.01, "released 541 updates after e2")
expect(switch[3].value == 1 and switch[3].time == switch[2].time, "e5's press waited for the release")
click("mivra37", "CLOSE")
expect(not window_open(29000), "the ETOPS window closed")

note("a crew situation: smoke in the cabin")
if loaded("mivra24") then
  token(5, 45)              -- the clock's seconds at the click: the draw for smoke in the cabin
  wait(1)                   -- the panel reads the clock at its next update
  click("mivra24", "MAN EVENT")
else
  var("situation", 2)
  open_window(31000)
end
wait_window(31000, 600)
click("mivra39", "ANSWER")
expect(said("sit\\smoke") == 1, "the captain's answer to the smoke report")
expect(not window_open(31000), "the situation window closed")

note("a bird strike")
if loaded("mivra12") then click("mivra12", "N-NORM") else open_window(34000) end
wait_window(34000, 1)
click("mivra43", "REPORT")
expect(said("emerg\\bstrike") == 1, "the bird strike reported")
expect(not window_open(34000), "the report closes the window")
wait_seconds(26)
local off_250, off_251 = commands(250), commands(251)
expect(#off_250 == 1 and off_250[1].value == 0 and #off_251 == 1 and off_251[1].value == 0,
       "the first officer switched the two switches off")
note("the events are handled")
