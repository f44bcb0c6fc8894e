# The three holiday backgrounds on every device profile, chosen as the saved background: the
# Fourth of July stage's curtains hang in their places for the device and lean with the tilt,
# the Halloween grass stands on the bottom edge (30 points up on the tablet) and does not lean,
# the Christmas moon's pivot sits where the device's arc puts it and the chimney smoke drifts
# with the tilt. Each run tilts and shakes the device. Screenshots on the 4-inch phone and
# the tablet.
include(${SRC}/support/common.cmake)
file(WRITE ${WORK}/run.txt "1.6 tilt 0 0.5 -0.8
2.0 shake
2.6 dump-state ${WORK}/out.json
2.6 screenshot ${WORK}/out.png
2.7 quit
")
# Fails unless the point (x, y) equals the "x,y" of want.
function(expect_point what x y want)
  string(REPLACE "," ";" w "${want}")
  list(GET w 0 wx)
  list(GET w 1 wy)
  if(NOT x EQUAL wx OR NOT y EQUAL wy)
    message(FATAL_ERROR "${what} at ${x},${y}, want ${want}")
  endif()
endfunction()
# device, left curtain, right curtain, grass y, moon pivot, smoke
set(rows
  "phone|71,294|408,293|0|240,0|288,120"
  "phone-retina|142,586|820,586|0|480,0|580,235"
  "phone-4inch|182,596|962,596|0|568,-100|665,235"
  "tablet|152,700|876,700|30|512,-10|610,240")
foreach(row ${rows})
  string(REPLACE "|" ";" f "${row}")
  list(GET f 0 device)
  list(GET f 1 left)
  list(GET f 2 right)
  list(GET f 3 grassY)
  list(GET f 4 pivot)
  list(GET f 5 smoke)
  foreach(fon HXFonIndDay HXFonHalloween HXFonXmas)
    file(REMOVE_RECURSE ${WORK}/data)
    file(MAKE_DIRECTORY ${WORK}/data)
    file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>fonName</key><string>${fon}</string>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
    run_grumbo(--headless --skip-logo --device ${device} --script ${WORK}/run.txt)
    expect_ok("${fon} on ${device}")
    read(out j)
    expect_json(j "${fon}" background class)
    expect_json(j "true" background pictureShown)
    if(fon STREQUAL "HXFonIndDay")
      string(JSON x GET ${j} background parts 0 position 0)
      string(JSON y GET ${j} background parts 0 position 1)
      expect_point("the left curtain on ${device}" ${x} ${y} "${left}")
      string(JSON x GET ${j} background parts 1 position 0)
      string(JSON y GET ${j} background parts 1 position 1)
      expect_point("the right curtain on ${device}" ${x} ${y} "${right}")
      string(JSON lean GET ${j} background parts 3 skewX)
      expect("the top curtain leans with the tilt on ${device}: ${lean}" lean GREATER 4)
    elseif(fon STREQUAL "HXFonHalloween")
      string(JSON n LENGTH ${j} background parts)
      expect("six grass layers on ${device}: ${n}" n EQUAL 6)
      string(JSON y GET ${j} background parts 5 position 1)
      expect("the grass stands at ${y} on ${device}, want ${grassY}" y EQUAL ${grassY})
      string(JSON lean GET ${j} background parts 5 skewX)
      expect("the grass does not lean on ${device}: ${lean}" lean LESS 1.5)
      expect_json(j "false" background bulletHoles)
    else()
      string(JSON x GET ${j} background moon pivot 0)
      string(JSON y GET ${j} background moon pivot 1)
      expect_point("the moon's pivot on ${device}" ${x} ${y} "${pivot}")
      string(JSON a GET ${j} background moon angle)
      string(JSON top GET ${j} background moon max)
      expect("the moon starts at the right end on ${device}: ${a} of ${top}" a GREATER 0)
      string(JSON x GET ${j} background smoke position 0)
      string(JSON y GET ${j} background smoke position 1)
      expect_point("the smoke on ${device}" ${x} ${y} "${smoke}")
      string(JSON drift GET ${j} background smoke gravity 0)
      expect("the smoke drifts with the tilt on ${device}: ${drift}" drift EQUAL 100)
    endif()
    if(device STREQUAL "phone-4inch" OR device STREQUAL "tablet")
      file(RENAME ${WORK}/out.png ${WORK}/${fon}_${device}.png)
    endif()
  endforeach()
endforeach()
