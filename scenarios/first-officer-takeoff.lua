-- The first officer's takeoff: lined up on runway 28R, the captain hands the takeoff to the
-- first officer and monitors, making his calls on the step button of the first officer's
-- takeoff window. The first officer rotates, calls the climb-out while the captain raises the
-- gear and flaps, and hands the flight back in the climb.
--
-- Where the departure module (mivra17) is built the crew comes to the runway through its RTO
-- briefing; without it the crew phase is set to the one the briefing leaves (110). Where the
-- first-officer command panel (mivra24) is built its FO T/O button opens the window, else the
-- captain opens it from the window menu.

local FIELD, VREF, VR = 13, 140, 158

local function at_the_runway()
  token(60, 1)                -- on the ground
  token(74, FIELD)            -- altitude, feet
  token(61, 0)                -- airspeed
  token(78, 0)                -- pitch
  token(331, 1)               -- gear down
  token(329, 1)               -- flap handle out
  field(308, "i8", 3)         -- flap lever at 15
  field(608, "i32", 1)        -- panel lighting on
  field(1032, "i32", VREF)
  field(1024, "i32", VR)
  field(56, "f64", 5000)      -- selected altitude: the first clearance
  var("flap", 0)              -- a flaps-15 takeoff
end

-- The captain's call on the step button and the first officer's answer.
local function step(label, answer)
  expect(elements("mivra32")[2].text == label, "the step button reads " .. label .. ", not " .. elements("mivra32")[2].text)
  click("mivra32", "STEP")
  wait_phrase(answer, 2)
  wait_silence(30)
end

local function key_events(code)
  local values = {}
  for _, e in ipairs(transcript()) do
    if e.kind == "key event" and e.code == code then values[#values + 1] = e.value end
  end
  return values
end

at_the_runway()
wait_seconds(1)
if loaded("mivra17") then
  note("the RTO briefing")
  var("mode", 91)
  green()
  wait_phase(110, 30)
  wait_silence(60)            -- the RTO briefing is given to its end
else
  var("mode", 110)
end

note("the captain hands the takeoff to the first officer")
if loaded("mivra24") then
  open_window(12000)          -- the first officer's command panel, from the crew menu
  click("mivra24", "FO T/O")
else
  open_window(21000)
end
wait_window(21000, 1)
local mark = #transcript()

step("P-CTRL", "fot\\control")
wait_phase(9800, 1)
expect(elements("mivra32")[3].text == "HDG", "the first officer will call heading select")
ramp(61, 30, 8)
wait_phrase("fot\\set60", 8)
step("STAB", "fot\\stab")
step("T-SET", "fot\\thrustset")
ramp(61, 85, 8)
wait_until(function() return token(61) >= 80 end, 10)
ramp(61, 150, 14)
step("80", "fot\\80knots")
wait_until(function() return token(61) >= 150 end, 20)
ramp(61, VR + 2, 2)
step("V1", "fot\\v1")
wait_until(function() return token(61) >= VR end, 5)
step("VR", "fot\\vr")
expect(#key_events(65762) == 1 and key_events(65762)[1] == -10000, "the first officer pulls once at rotation")
ramp(78, -15.5, 3)                 -- nose up
ramp(61, VREF + 30, 3)
wait_seconds(2)
token(60, 0)                       -- airborne
ramp(74, FIELD + 350, 8)
wait_seconds(2)
step("+ RATE", "fot\\posrate")
local steps = key_events(65694)
expect(#steps == 3 and steps[1] == -6000 and steps[2] == -4000 and steps[3] == -4000,
       "the first officer's pitch steps as the nose comes up: " .. table.concat(steps, " "))

note("gear up")
token(331, 0)
wait_phrase("fot\\gearupca", 2)
ramp(74, FIELD + 1100, 20)
wait_phrase("fot\\hdg", 20)
wait_phrase("fot\\fo1000", 20)
wait(1)
expect(elements("mivra32")[3].hidden, "the roll-mode button gives way after the 1000-ft call")
ramp(74, FIELD + 2500, 40)
ramp(61, VREF + 70, 40)
wait_phrase("fot\\f5", 40)
field(308, "i8", 2)
wait_phrase("fot\\f5ca", 2)
wait_phrase("fot\\f1", 40)
field(308, "i8", 1)
wait_phrase("fot\\f1ca", 2)
wait_phrase("fot\\fin", 40)
field(308, "i8", 0)
token(329, 0)
wait_phrase("fot\\ato1", 2)
wait_silence(30)

step("AT - LG", "fot\\atc1")
step("AT - FL", "fot\\atc2")
expect(elements("mivra32")[3].text == "NO" and not elements("mivra32")[3].hidden, "the release question: YES or NO")
step("YES", "fot\\relyes")
wait_phase(9000, 1)
expect(not window_open(21000), "the takeoff window closed")

-- Each of the first officer's calls once; the departure module made no callout of its own
-- while the first officer flew.
for _, p in ipairs({"control", "set60", "stab", "thrustset", "80knots", "v1", "vr", "posrate", "gearupca", "hdg",
                    "fo1000", "f5", "f5ca", "f1", "f1ca", "fin", "finca", "ato1", "atc1", "atc2", "relyes"}) do
  expect(said("fot\\" .. p) == 1, "fot\\" .. p .. " said once, not " .. said("fot\\" .. p))
end
for i, e in ipairs(transcript()) do
  if i > mark and e.module == "mivra17" and (e.kind == "phrase" or e.kind == "sentence") then
    expect(false, "mivra17 called " .. e.text .. " while the first officer flew")
  end
end
note("the first officer's takeoff is flown; the crew is in the climb")
