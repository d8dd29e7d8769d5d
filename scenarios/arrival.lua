-- The captain's arrival, shared by the scenarios that fly one: the destination in the FMC, the
-- approach briefing page, the descent with the approach briefing, the landing configuration and
-- the final approach. A scenario loads it with `local arrival = require("arrival")`.
--
-- Green presses are made with arrival.green(), which also sets the simulator's token 615 to the
-- green count x 10: the reduced crew paces its go-around by that token, the full one by the
-- green count, so one scenario flies both. (Token 615 is also the read-back of the scale that
-- mivra53 sets at every update: a scenario that sets it switches the "scale" behaviour off.)
local profiles = require("profiles")
local arrival = {}

arrival.elevation = 432  -- Seattle, feet
-- The crew phases the arrival passed through, one entry per change, from arrival.destination() on.
arrival.phases = {}

local function note_phase()
  local p = phase()
  if p ~= nil and arrival.phases[#arrival.phases] ~= p then arrival.phases[#arrival.phases + 1] = p end
end

function arrival.green()
  wait_silence(120)
  green()
  wait(2)
  token(615, (var("green") or 0) * 10)
  wait(2)                           -- the crew answers before the next press
  note_phase()
end

-- Waits for `condition`, keeping token 615 at the green count x 10 as the crew clears it and
-- noting the phases on the way.
function arrival.wait_until(condition, timeout)
  wait_until(function()
    token(615, (var("green") or 0) * 10)
    note_phase()
    return condition()
  end, timeout)
end

-- Seattle in the FMC: cruise altitude, elevation, minimums, reference speed; the autobrake on 2,
-- the cabin announcements on, the engines running; the ground there.
function arrival.destination(cruise)
  arrival.phases = {}
  field(744, "i32", cruise)         -- cruise altitude
  field(748, "i32", arrival.elevation)
  field(824, "i32", 632)            -- minimums: 200 ft above the runway
  field(1032, "i32", 138)           -- VREF
  field(948, "i32", 1)              -- cabin announcements on
  field(284, "i32", 4)              -- autobrake 2
  field(644, "i32", 1)              -- the engines run
  token(854, 163)                   -- the approach course
  token(324, 1)                     -- the landing checklist test passed
  token(325, 1)                     -- on the runway until the turn-off
  terrain(arrival.elevation)
end

-- The page: a wet runway and autobrake 2, the lines played, then the arrival line.
function arrival.page()
  open_window(14000)
  for _ = 1, 2 do click("mivra26", "RUNWAY VALUE") end
  for _ = 1, 2 do click("mivra26", "AUTOBRAKE VALUE") end
  for _, line in ipairs({"APPROACH", "RUNWAY", "AUTOBRAKE", "ARRIVAL"}) do
    wait_silence(30)
    click("mivra26", line)
  end
  arrival.wait_until(function() return phase() == 10000 end, 2)
end

-- From cruise to 3,000 ft with the approach briefing on the way down.
function arrival.descend_and_brief()
  field(56, "f64", 11000)
  fly_altitude(11000, 2500)
  arrival.wait_until(function() return phase() == 12000 end, 120)
  for _ = 1, 8 do arrival.green() end
  wait_until(function() return token(74) == 11000 end, 900)
  field(56, "f64", 3000)
  fly_speed(170, 1)
  profiles.climb_to(3000, 1500)
end

-- Flaps 1 to 20 with the gear, the captures, the landing checklist and flaps 30.
function arrival.configure()
  for _ = 9, 12 do arrival.green() end
  wait_silence(60)
  field(40, "i32", 4)               -- localizer captured
  wait_phrase("app\\loccap", 10)
  field(32, "i32", 5)               -- glideslope captured
  wait_phrase("app\\gscap", 10)
  for _ = 13, 18 do arrival.green() end
  wait_silence(60)
end

-- Down the glideslope past the fix (its altitude checked on the first approach of the flight)
-- to 100 ft above the minimums.
function arrival.final_approach()
  fly_speed(140, 1)
  fly_altitude(arrival.elevation, 700)
  wait_until(function() return token(74) < 2000 end, 300)
  if field(1092, "i32") == 0 then
    field(1092, "i32", 1)           -- the final approach fix passed
    wait_phrase("ldg\\faf", 5)
  end
  wait_phrase("app\\100above", 300)
end

return arrival
