-- A missed approach at Seattle and a second approach to the landing: the crew flies both
-- builds of the arrival module alike (the reduced one paces its go-around by token 615, which
-- the captain's green presses set beside the green count; see arrival.lua).
--
-- From 13,000 ft in cruise: the page, the descent and the approach briefing, flaps and gear, the
-- go-around cue at the minimums and TO/GA, the first officer's go-around, the missed approach
-- with the flap retraction and the after-takeoff checklist, the rearm, a second briefing from
-- new figures, and the landing.
local arrival = require("arrival")
local profiles = require("profiles")

local function in_cruise()
  aircraft("scale", false)          -- token 615 is the captain's here, not the scale's read-back
  token(60, 0)
  token(74, 13000)
  token(61, 250)
  token(75, 1013.2)
  field(608, "i32", 1)              -- panel lighting on
  field(56, "f64", 13000)
  var("mode", 9000)                 -- the departure handed the crew over in cruise
  wait(2)
end

in_cruise()
arrival.destination(13000)
arrival.page()
arrival.descend_and_brief()
arrival.configure()
arrival.final_approach()

note("the go-around cue at the minimums, then TO/GA")
token(881, 1)
wait_phrase("app\\decidegoround", 60)
token(881, 0)
field(40, "i32", 0)
field(32, "i32", 7)                 -- the autoflight in go-around
fly_altitude(3000, 2000)
arrival.wait_until(function() return phase() == 81000 end, 2)
expect(said("gor\\g1") == 1, "go around, flaps 20")
arrival.wait_until(function() return phase() == 82000 end, 30)
expect(said("to\\posclimbfo") == 1 and said("to\\gearupfo") == 1, "positive climb, gear up")
expect(token(331) == 0, "the gear is up")
wait_until(function() return commands(75, 1) == 1 end, 30)

note("the missed approach: speed, flaps 5, 1 and up, the after-takeoff checklist")
local vref = field(1032, "i32")
for _ = 1, 7 do arrival.green() end
arrival.wait_until(function() return phase() == 20000 end, 10)
expect(commands(24, vref + 80) == 1, "the speed 80 kt above the reference speed")
for _, call in ipairs({"gor\\v80", "to\\flap5ca", "to\\flap1ca", "to\\flapinca", "to\\atoca1", "to\\atoca2",
                       "to\\atoca3a"}) do
  expect(said(call) == 1, call .. " once")
end
expect(field(308, "i8") == 0, "the flaps are up")
field(32, "i32", 0)
profiles.climb_to(3000, 2000)

note("the second approach, briefed from a new altimeter setting")
token(75, 998)
for _ = 1, 8 do arrival.green() end
expect(said("app\\ap1") == 2, "the briefing given again")
local parts = {}
for _, e in ipairs(transcript()) do
  if e.kind == "sentence" and e.text == "alt" then parts = e.parts end
end
expect(#parts == 4 and parts[1]:match("app\\9%.wav$") ~= nil, "the altimeter read as 998")
arrival.configure()
expect(phase() == 15000, "APPROACH again")
arrival.final_approach()
wait_phrase("app\\decideland", 60)
expect(said("app\\decidegoround") == 1, "no go-around call from the first approach's cue")
arrival.wait_until(function() return token(60) == 1 end, 120)
expect(phase() == 20000, "ROLL OUT")
fly_speed(20, 3)
arrival.wait_until(function() return token(61) < 30 end, 60)
token(325, 0)
arrival.wait_until(function() return phase() == 25000 end, 5)
-- Phase 9 lasts an update at most, between the checklist and the rearm.
local seen = {}
for _, p in ipairs(arrival.phases) do
  if p ~= 9 then seen[#seen + 1] = p end
end
local expected = {10000, 12000, 15000, 81000, 82000, 20000, 15000, 20000, 25000}
expect(table.concat(seen, " ") == table.concat(expected, " "), "phases in order: " .. table.concat(arrival.phases, " "))
note("landed after a missed approach")
