-- How the stand-in aircraft flies in the scenarios: the aircraft's part, not the crew's. A
-- scenario loads it with `local profiles = require("profiles")`.
local profiles = {}

-- The takeoff, from thrust set to lift-off. The engines are stable (token 644 above 84) once
-- the thrust levers pass 6000; after TO/GA (aircraft command 177) the aircraft accelerates at
-- about 2.5 kt a second, rotates at VR (record field 1024) and climbs at 2,500 ft a minute to
-- the selected altitude (field 56). Returns once the aircraft has left the ground; the climb
-- goes on while the scenario does.
function profiles.takeoff()
  wait_until(function() return token(128) > 6000 end, 30)
  token(644, 90)
  wait_until(function() return commands(177) > 0 end, 30)
  fly_speed(250, 2.5)
  local vr = field(1024, "i32")
  wait_until(function() return token(61) >= vr end, 120)
  fly_altitude(field(56, "f64"), 2500)
  wait_until(function() return token(60) == 0 end, 10)
end

-- A climb to `feet` at `per_minute` feet a minute, to its end.
function profiles.climb_to(feet, per_minute)
  fly_altitude(feet, per_minute)
  wait_until(function() return token(74) == feet end, 3600)
end

return profiles
