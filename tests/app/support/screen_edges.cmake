# The screen's edges stay painted while the stage shakes, waves and zooms, on the device
# ${DEVICE}: the nuclear bomb's long shake over its blast wave, the quake, the holy grenade,
# the plasma grenade's wave, the tank shell's shock waves, the air strike's wave and the
# sniper rifle's scope. Each is played by touches on the real catalogue from a first launch
# (the touches are placed for the 1136 x 640 screen and scaled to the device's), and frames
# taken all through it must show no pure black pixel in the outermost columns and rows of
# the screen: the stage's backdrop (or the HUD over it) covers every edge.
cmake_policy(VERSION 3.20)
include(${SRC}/support/first_launch.cmake)
include(${SRC}/support/pixels.cmake)

set(phone 480 320)
set(phone-retina 960 640)
set(phone-4inch 1136 640)
set(tablet 1024 768)
list(GET ${DEVICE} 0 W)
list(GET ${DEVICE} 1 H)

# The lines with every "{x,y}" of the 1136 x 640 screen turned into the device's surface units.
function(scaled lines out)
  set(done "")
  while(lines MATCHES "^([^{]*){([0-9]+),([0-9]+)}(.*)$")
    math(EXPR x "(${CMAKE_MATCH_2} * ${W} + 568) / 1136")
    math(EXPR y "(${CMAKE_MATCH_3} * ${H} + 320) / 640")
    string(APPEND done "${CMAKE_MATCH_1}${x} ${y}")
    set(lines "${CMAKE_MATCH_4}")
  endwhile()
  set(${out} "${done}${lines}" PARENT_SCOPE)
endfunction()

# effect(<name> <lines> <shot times>...): plays the lines, takes a frame at each time and
# checks its four edges.
function(effect name lines)
  scaled("${lines}" body)
  set(shots "")
  foreach(t ${ARGN})
    string(APPEND body "${t} screenshot ${WORK}/${name}_${t}.png\n")
    list(APPEND shots ${t})
  endforeach()
  list(GET ARGN -1 last)
  run_script(${name} "${body}${last}1 quit\n" --device ${DEVICE})
  math(EXPR right "${W} - 1")
  math(EXPR top "${H} - 1")
  set(unpainted "")
  foreach(t ${shots})
    set(png ${WORK}/${name}_${t}.png)
    foreach(edge "left 0 0 1 ${H}" "right ${right} 0 1 ${H}" "bottom 0 0 ${W} 1" "top 0 ${top} ${W} 1")
      separate_arguments(edge)
      list(POP_FRONT edge side)
      probe_pixels(${png} ${edge} 0,0,0,6 black)
      if(black_count GREATER 0)
        string(APPEND unpainted "\n  ${name} at ${t} s: ${black_count} black pixels on the ${side} edge")
      endif()
    endforeach()
  endforeach()
  if(unpainted)
    fail("on the ${DEVICE} the screen's edges should stay painted:${unpainted}")
  endif()
endfunction()

effect(nuke "3.0 select-item NuclearBomb
3.5 touch-down 1 {300,450}
3.52 touch-up 1 {300,450}
" 4.2 4.4 5.5 6.5 8.0)
effect(quake "3.0 select-item Earthquake
" 3.5 4.4 5.3 6.2 7.1 8.0)
effect(holy "3.0 select-item HolyGrenade
3.1 touch-down 1 {400,500}
3.2 touch-move 1 {400,480}
3.3 touch-up 1 {400,480}
" 5.4 6.2 7.0 7.8 8.6 9.4)
effect(plasma "3.0 select-item PlasmaGrenade
3.2 touch-down 1 {700,500}
3.25 touch-move 1 {555,420}
3.3 touch-up 1 {555,420}
" 5.0 5.4 5.8 6.2 6.6 7.0)
effect(shell "3.0 select-item Tank
3.1 touch-down 1 {500,300}
3.2 touch-up 1 {500,300}
" 6.0 6.5 7.0 7.5 8.0 8.5)
effect(airstrike "3.0 select-item AirStrike
3.5 touch-down 1 {330,250}
3.55 touch-up 1 {330,250}
" 8.5 9.0 9.5 10.0 10.5)
effect(scope "3.0 select-item Barrett
3.1 tilt -0.5 0 -0.85
4.1 touch-down 1 {566,100}
4.15 touch-move 1 {566,40}
5.3 touch-down 2 {1110,400}
5.35 touch-up 2 {1110,400}
6.0 touch-move 1 {200,500}
6.5 touch-move 1 {1100,600}
7.0 touch-move 1 {30,30}
" 4.4 5.0 5.6 6.2 6.8 7.4)
