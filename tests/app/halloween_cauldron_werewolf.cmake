# The witch cauldron and the werewolf, by touches. A tap brings the cauldron in and lights
# it; the doll dragged over the pot is swallowed; with seed 4 he jumps out an armless frog
# and the cauldron leaves; with seed 2 the ray throws the bones that rain down while he is
# hidden, and he comes back. With the werewolf a tap raises the moon; the doll in the middle
# is lifted and turns part by part; then taps do nothing. Screenshots of the fire, the
# frog, the ray, the bones, the moon and the werewolf.
include(${SRC}/support/common.cmake)
# Each run starts as a first launch (a second one would show the cross-promotion first).
macro(fresh_data)
  file(REMOVE_RECURSE ${WORK}/data)
  file(MAKE_DIRECTORY ${WORK}/data)
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>1000</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
endmacro()
set(catch "2.0 raise-flag Idle
2.0 select-item WitchCauldron
2.2 touch-down 1 700 500
2.3 touch-up 1 700 500
3.6 screenshot ${WORK}/fire.png
3.6 dump-state ${WORK}/fire.json
4.0 touch-down 2 558 160
4.2 touch-move 2 500 220
4.4 touch-move 2 420 280
4.6 touch-move 2 340 300
4.8 touch-move 2 300 290
5.0 touch-move 2 300 270
5.2 touch-up 2 300 270
5.4 dump-state ${WORK}/caught.json
")

# The frog.
file(WRITE ${WORK}/frog.txt "${catch}7.2 screenshot ${WORK}/frog.png
7.2 dump-state ${WORK}/frog.json
7.3 quit
")
fresh_data()
run_grumbo(--headless --skip-logo --seed 4 --script ${WORK}/frog.txt)
expect_ok("cauldron frog run")
read(fire j)
expect_json(j 2 cauldron cauldron state)
expect_json(j true cauldron cauldron fire)
read(caught j)
expect_json(j 1 cauldron cauldron catches)
expect_json(j true cauldron cauldron dollHidden)
read(frog j)
expect_json(j frog cauldron cauldron outcome)
expect_json(j true cauldron cauldron frog)
expect_json(j false cauldron cauldron dollHidden)
expect_json(j Frog looks parts GrumboBody set)

# The skeleton.
file(WRITE ${WORK}/bones.txt "${catch}8.5 screenshot ${WORK}/ray.png
8.5 dump-state ${WORK}/ray.json
12.9 screenshot ${WORK}/bones.png
12.9 dump-state ${WORK}/bones.json
17.5 dump-state ${WORK}/back.json
17.6 quit
")
fresh_data()
run_grumbo(--headless --skip-logo --seed 2 --script ${WORK}/bones.txt)
expect_ok("cauldron skeleton run")
read(ray j)
expect_json(j skeleton cauldron cauldron outcome)
expect_json(j true cauldron cauldron ray)
expect_json(j true cauldron cauldron dollHidden)
read(bones j)
expect_json(j false cauldron cauldron ray)
string(JSON n LENGTH ${j} cauldron cauldron bones)
expect("six bones: ${n}" n EQUAL 6)
read(back j)
expect_json(j false cauldron cauldron dollHidden)
expect_json(j 2 cauldron cauldron state)
string(JSON n LENGTH ${j} cauldron cauldron bones)
expect("the bones went with the doll's return: ${n}" n EQUAL 0)

# The werewolf.
file(WRITE ${WORK}/wolf.txt "2.0 raise-flag Idle
2.0 select-item Werwolf
2.2 touch-down 1 700 500
2.3 touch-up 1 700 500
3.6 screenshot ${WORK}/moon.png
3.6 dump-state ${WORK}/moon.json
12.4 screenshot ${WORK}/werewolf.png
12.4 dump-state ${WORK}/werewolf.json
15.5 touch-down 2 700 500
15.6 touch-up 2 700 500
16.5 dump-state ${WORK}/after.json
16.6 quit
")
fresh_data()
run_grumbo(--headless --skip-logo --seed 2 --script ${WORK}/wolf.txt)
expect_ok("werewolf run")
read(moon j)
expect_json(j 1 werewolf werewolf state)
expect_json(j true werewolf werewolf moon)
read(werewolf j)
expect_json(j 3 werewolf werewolf state)
expect_json(j 6 werewolf werewolf liftJoints)
expect_json(j Werewolf werewolf werewolf parts GrumboRLeg)
expect_json(j Werewolf werewolf werewolf parts GrumboBody)
expect_json(j Defaults werewolf werewolf parts GrumboHead)
read(after j)
expect_json(j 4 werewolf werewolf state)
expect_json(j Werewolf werewolf werewolf parts GrumboHead)
expect_json(j 0 werewolf werewolf liftJoints)
expect_screens(fire frog ray bones moon werewolf)
