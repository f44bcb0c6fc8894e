include(${SRC}/support/circles.cmake)

# How the sweep uses each item on the doll: one row a controller kind (the controller class of
# the item's entry in "ControllersDescription.plist"; the object-making controller's items as
# "+drag" when the touch drags what it makes and as "+init" when the object comes with the
# choice), and a row of its own (by item id) for an item that its kind's gesture does not serve.
#
# A row is "<kind or item> | <gesture> | <expects>". The gesture's steps, separated by " / ", in
# points of the 4-inch screen (1136 x 640, origin bottom-left; sweep_point puts them on another
# device's screen); the doll stands with his trunk at (567, 160) and his head at (567, 270), the
# stage's floor at y 57; knocked out and recycled he lies with his trunk at about (365, 108):
#   tap X Y                 a finger down and up again, 0.1 s
#   down F X Y              finger F (1 to 5) down
#   move F X Y S            finger F glides to X Y in S seconds
#   up F                    finger F lifted where it is
#   crank F CX CY R A N S   finger F down on the circle of radius R around CX CY at A degrees,
#                           N steps of 30 degrees (clockwise when N is negative) in S seconds, up
#   wait S                  S seconds
#   look                    the item's screenshot and its dump "<item>_used" (at the end if absent);
#                           a later look of the gesture, "<item>_used_2" and so on: what shows
#                           at one of them counts (an item whose timing the sweep cannot know)
#   tilt X Y Z, shake, key K  the device's tilt, a shake, a key
# What a row expects: "hurts" (the doll loses health, a part takes a hit or the item pays bucks),
# "harmless" (the item does not hurt him) or "slow" (it hurts him later than the sweep plays it:
# its own run shows that); "objects" (the registry holds something of it inside the screen at the
# look) or "noobjects" (nothing of it is a body in the registry); "keeps N" (N bodies of it stay
# through a recycle while it is chosen, 0 by default); "lingers S" (the next item waits S seconds
# after its choice: a controller that takes its time to leave, a doll knocked out until he wakes);
# "tillswitch" (what it sets going makes things through the recycle, which go once the next item
# is chosen: its leftovers are looked at then); "holds" (chosen, it takes the doll over: he may
# not be taken meanwhile); "opens X" (its cell opens the scene X or the layer of the dump's
# section X instead of taking the stage).
set(throw_at_him "down 1 380 190 / move 1 410 240 0.1 / up 1")
# Rolled against his left foot, where it stays.
# Let go under his trunk without a pull: it drops between his feet.
set(lob_to_him "down 1 567 100 / up 1")
set(swing_at_him "down 1 880 230 / move 1 610 190 0.15 / move 1 880 230 0.15 / move 1 610 190 0.15 / move 1 880 230 0.15 / look / up 1 / wait 0.3")
# Made at the left and hurled at his head with a last quick flick: a hit counts only faster than
# 25 m/s. Twice, as a second try after a miss.
set(fling_onto_him "down 1 200 300 / move 1 420 300 0.1 / move 1 460 300 0.02 / up 1 / look / wait 0.5 / down 2 200 280 / move 2 420 280 0.1 / move 2 460 280 0.02 / up 2 / wait 0.7")
# Pressed into his right side, then carried off and let go far from him: a cut zooms the camera
# in slow motion, and the bin takes no touch until the zoom is over.
set(saw_into_him "down 1 850 180 / move 1 610 175 0.5 / wait 0.8 / look / move 1 1050 560 0.2 / up 1 / wait 2.5")
set(SWEEP_TABLE
  # Firearms: a gun held by each finger (it has no picture: its flash and its shots show), the
  # turret standing in the middle, the scope aimed a little above the finger and fired by its
  # button.
  "HXPistolController | down 1 200 350 / wait 2.2 / look / up 1 | hurts objects"
  "HXTurelController | tap 850 300 / wait 2.5 / look | hurts objects"
  "HXBarrettController | down 1 567 100 / move 1 567 40 0.1 / wait 1.2 / tap 1110 400 / wait 0.4 / look / up 1 | hurts noobjects"
  # Explosives: thrown at him along the preview (they fly from where the finger lets go, away from
  # where the pull began), fired by their detonator, set, or dropped.
  "HXTrajectoryObjectController | ${throw_at_him} / wait 0.3 / look / wait 0.9 | hurts objects"
  "Keyboard | down 1 200 290 / move 1 400 300 0.1 / up 1 / look / wait 0.8 | hurts objects"
  "F1 | ${lob_to_him} / wait 0.5 / look / wait 2.7 | hurts objects"
  "RoundedBomb | ${lob_to_him} / wait 0.5 / look / wait 3.7 | hurts objects"
  "HolyGrenade | ${lob_to_him} / wait 0.5 / look / wait 3.3 | hurts objects"
  "HXClusterBombController | ${lob_to_him} / wait 0.5 / look / wait 2.3 | hurts objects"
  "HXBananaBombController | ${lob_to_him} / wait 0.5 / look / wait 1.0 | slow objects"
  "HXStinkyBombController | ${lob_to_him} / wait 0.5 / look / wait 1.0 | slow objects"
  "HXTNTController | ${lob_to_him} / wait 1.4 / look / tap 1100 350 / wait 0.5 | hurts objects"
  "HXClaymoreM18Controller | ${lob_to_him} / wait 1.4 / look / tap 1100 350 / wait 0.5 | hurts objects"
  "C4 | down 1 640 160 / up 1 / wait 0.5 / look / wait 2.8 | hurts objects"
  # Stuck to him, it goes off 1.2 s later: looked at while it sticks.
  "PlasmaGrenade | down 1 700 500 / move 1 600 300 0.15 / up 1 / wait 0.4 / look / wait 1.4 | hurts objects"
  "M93Hornet | tap 950 450 / wait 4.0 / look | hurts objects"
  "HXM202FlashController | tap 300 180 / look / wait 0.9 | hurts objects"
  "HXNavalMineController | wait 0.5 / tap 480 630 / wait 0.3 / look / wait 1.5 | hurts objects lingers 1.5"
  "HXSemtexController | tap 700 100 / tap 430 100 / look / down 1 1110 190 / move 1 1110 430 0.4 / up 1 / wait 1.5 | hurts objects"
  "HXTomahawkController | down 1 100 300 / move 1 567 170 0.3 / up 1 / wait 1.45 / look / wait 0.5 | hurts objects"
  "HXNuclearBobmController | tap 567 450 / wait 0.3 / look / wait 1.2 | hurts objects"
  # Cold weapons: a tap shoots the missile at the trunk; the bow and crossbow are pulled back.
  "HXMissileObjectController | tap 200 200 / look / wait 0.7 | hurts objects"
  "HXArbaletsController | down 1 300 200 / move 1 200 200 0.2 / up 1 / wait 0.3 / look / wait 0.3 | hurts objects"
  "HXBowController | down 1 300 200 / move 1 150 200 0.4 / up 1 / wait 0.3 / look / wait 0.3 | hurts objects"
  "HXHeliumController | down 1 567 160 / wait 1.6 / look / up 1 | harmless noobjects"
  "HXWhipController | tilt -0.9 0.1 0 / wait 0.5 / tilt -0.1 0.1 0.8 / wait 0.8 / tilt -0.1 0.6 0.4 / wait 0.8 / shake / wait 0.8 / look / key up | hurts noobjects"
  "HXBoomerangController | tap 300 300 / wait 0.7 / look / wait 0.5 | hurts objects"
  "HXObjectCreateController+drag | ${fling_onto_him} | hurts objects"
  "Bell | ${fling_onto_him} | harmless objects"
  "JackOLantern | ${fling_onto_him} | harmless objects"
  "PoliceBaton | ${swing_at_him} | hurts objects"
  "Mace | down 1 300 330 / move 1 850 330 0.2 / move 1 300 330 0.2 / move 1 850 330 0.2 / look / up 1 | hurts objects"
  "Nunchaku | down 1 400 420 / move 1 850 250 0.25 / move 1 400 420 0.25 / move 1 850 250 0.25 / look / up 1 | hurts objects"
  # Blades: saws pressed into him, the chainsaw and the laser between two fingers, strokes across.
  "Buzzsaw | ${saw_into_him} | hurts objects"
  "CompactDisk | ${saw_into_him} | hurts objects"
  "HXChainsawController | down 1 120 120 / down 2 1000 120 / wait 0.6 / look / move 2 1000 200 0.3 / up 2 / up 1 / wait 2.0 | hurts objects"
  "Scythe | down 1 250 200 / wait 0.4 / move 1 850 200 0.15 / look / move 1 1050 560 0.2 / up 1 / wait 2.5 | hurts objects"
  "HXLaserController | down 1 60 160 / down 2 1080 160 / wait 1.2 / look / up 1 / up 2 / wait 2.0 | hurts objects"
  "HXExcaliburController | tap 200 500 / wait 1.5 / look | harmless objects"
  "Claws | down 1 60 170 / move 1 1020 158 0.16 / look / up 1 / wait 2.0 | hurts objects"
  # Traps.
  "Toaster | tap 800 170 / wait 1.0 / look | slow objects"
  "PogoStick | tap 640 160 / wait 2.5 / look | hurts objects"
  "HXViseController | crank 1 180 105 70 0 -24 0.6 / wait 0.3 / look | slow noobjects"
  "HXShrederController | tap 800 200 / wait 1.0 / look | slow objects"
  "HXRackController | down 1 480 40 / move 1 516 81 0.1 / up 1 / wait 0.8 / look | slow noobjects keeps 8"
  "HXHandTaserController | down 1 567 160 / wait 1.2 / look / up 1 | hurts noobjects"
  "HXNewLightningBallController | tap 560 200 / tap 500 300 / wait 1.5 / look | hurts noobjects"
  "PowerStrip | down 1 1000 200 / move 1 100 200 0.3 / move 1 1000 200 0.3 / move 1 100 200 0.3 / look / up 1 | hurts objects"
  "TorsHammer | down 1 1000 480 / wait 0.3 / move 1 600 200 0.1 / up 1 / wait 0.6 / look | hurts objects"
  "HXLightningController | down 1 60 420 / move 1 567 170 0.25 / wait 0.1 / look / up 1 | hurts noobjects"
  "HXElectricChairController | wait 2.0 / down 1 880 160 / move 1 562 290 0.3 / wait 0.4 / up 1 / wait 1.2 / tap 562 429 / wait 1.2 / down 2 1008 389 / move 2 1008 270 0.2 / wait 1.0 / look / up 2 | hurts objects holds"
  "HXTrapController | ${throw_at_him} / wait 1.2 / look | slow objects"
  # Machines: the doll is carried into them and they are set going.
  "OfficeChair | down 1 150 260 / move 1 900 240 0.15 / move 1 150 260 0.15 / move 1 900 240 0.15 / move 1 150 260 0.15 / look / up 1 | hurts objects"
  "HXBlenderController | tap 200 300 / wait 1.0 / down 1 200 150 / move 1 420 160 0.1 / move 1 460 160 0.02 / up 1 / look / wait 0.8 | hurts objects"
  "WC | wait 1.2 / down 1 555 279 / move 1 300 440 0.5 / move 1 300 322 0.8 / wait 0.4 / up 1 / wait 1.0 / down 2 380 384 / move 2 380 160 0.6 / up 2 / wait 1.0 / look | hurts objects"
  "HXPlantusPredatusController | tap 300 500 / wait 3.8 / down 1 99 156 / move 1 790 390 0.6 / wait 0.3 / up 1 / wait 1.5 / look | hurts objects lingers 8"
  "HXGasChamberController | wait 2.0 / look | slow objects"
  "Guillotine | wait 0.8 / down 1 567 270 / move 1 300 230 1.0 / wait 0.5 / up 1 / wait 1.0 / down 2 300 454 / move 2 300 390 0.05 / up 2 / wait 0.4 / look | hurts noobjects lingers 7"
  "HXMeatGrinderController | wait 1.5 / look | slow objects"
  # Creatures.
  "FakeTeeth | tap 640 70 / wait 2.5 / look | hurts objects"
  "Jaws | tap 640 70 / wait 2.5 / look | hurts objects"
  "HXPoisonousFrogController | tap 260 100 / wait 1.0 / look | harmless noobjects"
  "MonkeyBomb | tap 640 100 / wait 1.5 / look | slow objects"
  "Matreshka | tap 640 100 / wait 1.5 / look | slow objects"
  "HXWaspController | down 1 200 480 / move 1 567 480 0.4 / move 1 567 150 1.0 / up 1 / wait 1.0 / look | hurts noobjects"
  "HXSmokeMonsterController | down 1 567 480 / move 1 567 150 1.2 / up 1 / wait 1.0 / look | hurts noobjects"
  "HXPiranhaController | down 1 400 200 / move 1 440 230 0.12 / up 1 / wait 1.2 / look | hurts objects"
  "HXSharkController | down 1 900 300 / move 1 640 170 1.5 / wait 0.6 / look / up 1 | hurts objects"
  "Droid | tap 250 300 / wait 2.0 / look | slow objects"
  "BlackWidow | ${throw_at_him} / look / wait 1.5 | hurts objects"
  "HXMutantRabbitController | down 1 850 150 / move 1 680 190 0.3 / up 1 / wait 1.2 / look | hurts objects"
  "HXTRexController | tap 600 300 / wait 3.0 / look | slow noobjects"
  "HXAlienController | down 1 300 260 / move 1 370 285 0.12 / up 1 / wait 1.5 / look | slow objects"
  "HXZombieAttackController | wait 3.0 / look | slow noobjects holds"
  "HXScorpionsController | wait 1.5 / down 1 680 500 / wait 1.2 / up 1 / wait 0.5 / look | slow noobjects"
  "HXSnakeController | down 1 500 300 / wait 1.5 / look / up 1 | hurts noobjects"
  # Food: thrown at his head, poured over him.
  "HXEatableObjectController | down 1 420 250 / move 1 470 268 0.1 / up 1 / look / wait 1.0 | slow objects"
  "HXApplePieController | down 1 900 450 / move 1 870 445 0.1 / up 1 / look / wait 1.0 | slow objects"
  "HXPeaSoupController | down 1 565 480 / move 1 566 470 0.2 / wait 1.5 / look / up 1 / wait 1.5 | slow noobjects tillswitch"
  "HXSlopController | down 1 565 480 / wait 1.5 / look / up 1 | slow noobjects"
  # Gadgets.
  "HXBaseballController | down 1 440 150 / move 1 455 240 0.12 / up 1 / wait 1.5 / look | hurts objects"
  "HXBasketballController | down 1 300 300 / move 1 250 250 0.2 / up 1 / wait 1.0 / look | harmless objects keeps 6"
  "HXFreezerController | down 1 250 450 / wait 4.3 / look / up 1 | harmless noobjects"
  # A line and a spear take hold of the doll and haul him, neither hurts him by itself; the line
  # is swung down onto him so that its hook strikes fast enough to catch.
  "HXFishingRodController | down 1 150 520 / move 1 567 320 0.08 / wait 0.5 / look / move 1 300 550 0.4 / wait 0.8 / up 1 | harmless objects"
  "HXTaserController | down 1 300 250 / wait 1.2 / look / up 1 | hurts noobjects"
  "HXHarpoonController | down 1 250 300 / wait 1.2 / look / up 1 | harmless objects"
  "HXDiscoBallController | tap 600 500 / wait 1.2 / look | harmless noobjects"
  "HXBoxController | wait 1.0 / look | harmless objects"
  "Angel | tap 500 300 / wait 2.0 / look | harmless noobjects"
  "HX16TonsController | tap 300 300 / wait 2.8 / look | hurts objects"
  "HXGrandPianoController | tap 300 300 / wait 2.8 / look | hurts objects"
  "HXAdhesiveTapeController | down 1 430 200 / move 1 700 215 0.4 / up 1 / wait 0.5 / look | harmless noobjects"
  "SuperGlue | down 1 700 300 / wait 0.5 / up 1 / wait 0.5 / look | harmless objects"
  "HXSodaWaterController | down 1 150 500 / move 1 1100 550 0.3 / up 1 / wait 1.0 / look | slow objects"
  "5GalBottle | down 1 250 300 / up 1 / wait 1.0 / look | harmless objects"
  "HXJellyController | tap 420 250 / wait 1.2 / look | harmless objects"
  "BaseballBat | ${swing_at_him} | hurts objects"
  "NitrogenIce | tap 567 500 / wait 1.0 / look | harmless objects"
  "HXRoackKillerController | down 1 850 250 / move 1 700 230 0.2 / wait 1.5 / look / up 1 | hurts noobjects"
  "PopcornBox | tap 640 160 / wait 3.0 / look | slow objects"
  # Vehicles.
  # Its shot makes the doll its own until it has run him over.
  "HXTankController | tap 300 300 / wait 3.0 / look | hurts objects holds"
  "HXScateController | tap 400 300 / wait 1.5 / look | harmless objects"
  "HXBikeController | tap 400 300 / wait 1.5 / look | harmless objects"
  "MarsRover | tap 300 400 / wait 2.0 / look | harmless objects"
  # Weather and disasters.
  "HXRainController | down 1 568 450 / wait 1.5 / look / up 1 | harmless noobjects"
  "HXTornadoController | down 1 300 100 / move 1 567 100 0.6 / wait 1.2 / look / up 1 | hurts noobjects"
  "HXHailController | wait 4.0 / look | hurts objects tillswitch"
  "HXEarthquakeController | wait 2.0 / look / wait 2.0 | hurts noobjects"
  # A rain of six, one a second at random places: the whole rain is waited for, so that the bin
  # comes after the last has fallen. An asteroid deals no damage of its own and pays only when
  # it happens to fall on him.
  "HXAsteroidsController | wait 2.5 / look / wait 4.0 | harmless objects"
  "HXNewGravityController | down 1 200 200 / wait 1.6 / look / up 1 | hurts objects"
  "HXOrbitalStrikeController | tap 567 200 / wait 3.0 / look | slow noobjects"
  # The jets come 4 s after the pilot's line, which lasts 1 to 3 s: the missiles are looked for
  # every 0.8 s from the earliest to the latest they can fall.
  "HXAirStrikeController | tap 567 420 / wait 5.2 / look / wait 0.8 / look / wait 0.8 / look / wait 0.7 / look / wait 1.0 | hurts objects"
  # Games: each mini-game played a moment and left by its pause menu; the pages of the category
  # shut by their close buttons.
  "HXSpankGameController | wait 3.5 / down 1 700 300 / move 1 40 180 0.4 / up 1 / wait 0.5 / look / tap 1076 60 / wait 0.8 / tap 718 111 / wait 1.2 | harmless noobjects opens miniGame holds"
  "HXFireworkGameController | wait 3.3 / tap 640 437 / wait 0.8 / look / tap 1076 60 / wait 0.8 / tap 802 111 / wait 1.2 | harmless noobjects opens miniGame holds"
  "HXMushroomsController | wait 3.0 / look / tap 1076 60 / wait 0.8 / tap 718 111 / wait 1.2 | harmless noobjects opens miniGame holds"
  "SlotsGame | wait 1.5 / look / tap 1079 582 / wait 1.0 | harmless noobjects opens HXSlotsGameScene"
  "MakeTheGrumboScene | wait 2.0 / look / tap 1046 562 / wait 1.0 | harmless noobjects opens book"
  # Independence Day.
  # The gun's volley is one registered shot without a body; its rockets are its own, not the
  # registry's.
  "FireWorkGun | tap 200 200 / wait 0.5 / look / wait 0.5 | hurts noobjects"
  "FireWorkSimpleRocket | ${lob_to_him} / wait 0.3 / look / wait 2.0 | hurts objects"
  "HXObjectCreateController+init | wait 0.8 / tap 620 110 / wait 2.0 / look | harmless objects"
  "4thJulyFireWork | wait 2.5 / look | harmless noobjects"
  "Patriotizm | tap 568 400 / wait 2.0 / look | harmless noobjects"
  "HXEagleController | tap 600 400 / wait 1.5 / look | hurts noobjects"
  "HXUfoController | down 1 567 300 / wait 3.5 / look / up 1 | hurts noobjects holds"
  "HXINDPlanesParadeController | tap 568 320 / wait 1.5 / look | harmless noobjects"
  "HXGunSaluteController | tap 900 500 / wait 2.0 / look | slow noobjects"
  "HXINDSuperFireworkController | tap 568 330 / wait 0.3 / tap 568 160 / wait 0.3 / look / wait 0.5 / tap 1090 390 / wait 1.0 | hurts objects lingers 12"
  "HXDragableObjectController | down 1 1000 400 / wait 0.2 / look / move 1 640 110 0.5 / wait 0.8 / move 1 1050 560 0.2 / up 1 / wait 0.5 | hurts objects"
  # A burning coal hurts where it touches him: carried onto his trunk.
  "JulyBBQCoal | down 1 1000 400 / wait 0.2 / look / move 1 580 170 0.6 / wait 0.8 / move 1 1050 560 0.2 / up 1 / wait 0.5 | hurts objects"
  # The ice cream is thrown at him: carried onto him, it strikes too slowly to hurt.
  "IceCream | down 1 1000 400 / wait 0.2 / look / move 1 850 330 0.1 / move 1 700 280 0.03 / up 1 / wait 1.0 | hurts objects"
  "JulyBBQ | down 1 300 200 / up 1 / wait 1.0 / look | slow objects"
  "SmokeBombRed | tap 350 300 / wait 2.5 / look | harmless objects"
  "SmokeBombWhite | tap 350 300 / wait 2.5 / look | harmless objects"
  "SmokeBombBlue | tap 350 300 / wait 2.5 / look | harmless objects"
  "HXFestivePinController | tap 567 230 / wait 0.8 / look | hurts objects"
  "HXDrumsController | ${fling_onto_him} | harmless objects"
  "HXINDBaseballController | down 1 1050 240 / move 1 750 255 0.1 / up 1 / wait 0.8 / look | hurts objects"
  "HXFirecrackerController | tap 567 470 / wait 1.0 / look / wait 3.8 | hurts objects"
  "AirBalloon | down 1 150 150 / move 1 555 205 1.0 / up 1 / wait 0.8 / look | harmless objects"
  # A piece strikes only faster than 45 m/s: flung at him.
  "UncleSam | ${fling_onto_him} | hurts objects"
  "StarsAndStripes | down 1 300 330 / move 1 440 410 0.5 / up 1 / wait 0.8 / look | harmless objects"
  # Halloween.
  "DeadlySkull | tap 640 70 / wait 2.5 / look | hurts objects"
  "HXPsychoController | tap 380 300 / wait 2.5 / look / wait 2.5 | hurts noobjects holds lingers 9"
  "Broom | ${swing_at_him} | hurts objects"
  # A knocked-out doll is buried when it is chosen, and rises again.
  "Grave | tap 380 300 / wait 2.0 / look | harmless objects holds"
  "HXBatsController | tap 380 300 / wait 5.0 / look | slow noobjects keeps 20"
  "HXGhostAttackController | wait 1.0 / look | slow noobjects holds"
  "HXWitchCauldronController | tap 700 500 / wait 2.0 / look | slow objects"
  "HXWerwolfController | tap 700 500 / wait 2.0 / look | harmless noobjects holds"
  "DarkSaw | ${saw_into_him} | hurts objects"
  # Christmas.
  "ColoredBomb | down 1 567 100 / up 1 / wait 0.5 / look / wait 3.8 | hurts objects"
  "Confetti | down 1 760 260 / move 1 736 135 0.3 / look / up 1 / wait 0.5 | harmless objects"
  "HXSnowController | tap 567 400 / wait 1.5 / look | harmless noobjects"
  "BadaBoom | wait 0.8 / tap 567 100 / wait 0.3 / look / wait 2.2 | hurts objects"
  "ElectricGarland | tap 680 200 / wait 1.5 / look | hurts objects"
  "FireWheel | ${saw_into_him} | hurts objects"
  "FireWheelAuto | tap 640 170 / wait 0.3 / tap 640 170 / wait 1.2 / look | hurts objects"
  "BuzzsawAuto | tap 640 170 / wait 0.3 / tap 640 170 / wait 1.2 / look | hurts objects"
  "Antlers | down 1 567 450 / move 1 567 290 0.8 / up 1 / wait 1.0 / look | harmless objects"
)

# Items the sweep finds at fault while a fix is on its way, on every device: their faults are
# reported, not failed. Empty it as the fixes land.
set(SWEEP_KNOWN_FAULTS)
# Those of one device's sweep only (SWEEP_KNOWN_FAULTS_<device>).
set(SWEEP_KNOWN_FAULTS_phone)
set(SWEEP_KNOWN_FAULTS_phone-retina)
set(SWEEP_KNOWN_FAULTS_tablet)

# The ways of use the sweep plays besides an item's own gesture: where the gesture only taps, a
# hold on its first tap's place; where it only holds or drags, a tap on its first finger's place;
# where it does neither, a tap on the stage ("<item>_way1"); then the gesture once more (a second
# use, "<item>_again"); after the recycle, the doll held by his trunk, lifted and set down again
# ("<item>_held": a controller may watch him taken, and he stands in the middle once back from
# the bin), and the gesture up to its first look, then the notepad opened over it with its
# fingers still down, which are lifted as the open notepad takes one finger at a time, and the
# next item chosen ("<item>_switch").
set(SWEEP_HOLD_HIM "down 1 567 165 / move 1 567 220 0.3 / wait 1.0 / look / move 1 567 180 0.3 / up 1 / wait 0.5")

function(sweep_other_ways gesture out_ways out_names)
  set(tap "")
  set(down "")
  if(gesture MATCHES "(^| )tap ([0-9]+ [0-9]+)")
    set(tap "${CMAKE_MATCH_2}")
  endif()
  if(gesture MATCHES "(^| )(down|crank) [0-9] ([0-9]+ [0-9]+)")
    set(down "${CMAKE_MATCH_3}")
  endif()
  set(ways "")
  set(names "")
  if(tap AND NOT down)
    set(ways "down 1 ${tap} / wait 1.0 / look / up 1 / wait 0.5")
    set(names "a hold at ${tap}")
  elseif(down AND NOT tap)
    set(ways "tap ${down} / wait 1.0 / look")
    set(names "a tap at ${down}")
  elseif(NOT tap AND NOT down)
    set(ways "tap 300 400 / wait 1.0 / look")
    set(names "a tap on the stage")
  endif()
  set(${out_ways} "${ways}" PARENT_SCOPE)
  set(${out_names} "${names}" PARENT_SCOPE)
endfunction()

# The gesture's steps up to its first look (the look included): where the item is mid-use.
function(sweep_until_look gesture out)
  string(REGEX REPLACE "^(([^/]*/)*[^/]*look)( / .*)?$" "\\1" head "${gesture}")
  set(${out} "${head}" PARENT_SCOPE)
endfunction()

# How long the sweep plays an item (hundredths of a second): its gesture, then, but for a page of
# the Games category, its other ways, a second use, the doll held and the gesture up to the look
# that the switch interrupts, each followed by the settling; the wait of a lingering controller;
# and `overhead` for the notepad and the recycle bin.
function(sweep_item_time gesture expects overhead out)
  sweep_gesture_seconds("${gesture}" play)
  math(EXPR total "${play} + ${SWEEP_SETTLE} + ${overhead}")
  if(NOT expects MATCHES "opens ")
    sweep_until_look("${gesture}" head)
    sweep_gesture_seconds("${head}" until_look)
    sweep_gesture_seconds("${SWEEP_HOLD_HIM}" held)
    math(EXPR total "${total} + ${play} + ${held} + 2 * ${SWEEP_SETTLE} + ${until_look}")
    sweep_other_ways("${gesture}" others names)
    foreach(way ${others})
      sweep_gesture_seconds("${way}" span)
      math(EXPR total "${total} + ${span} + ${SWEEP_SETTLE}")
    endforeach()
  endif()
  if(expects MATCHES "lingers ([0-9.]+)")
    sweep_hundredths(${CMAKE_MATCH_1} wait)
    math(EXPR total "${total} + ${wait}")
  endif()
  set(${out} ${total} PARENT_SCOPE)
endfunction()

# How long the notepad takes to shut once an item is chosen, what has been set going settles
# after the gesture, the doll takes to come back from the bin and to stand whole again there
# (hundredths of a second).
set(SWEEP_NOTEPAD_SHUT 40)
set(SWEEP_SETTLE 60)
set(SWEEP_DOLL_RETURN 170)
set(SWEEP_DOLL_SETTLE 80)

# sweep_gesture(<item> <kind> <gesture out> <expects out>): the row of the item, else of its kind.
function(sweep_gesture item kind out_gesture out_expects)
  set(gesture "")
  set(expects "")
  foreach(key ${kind} ${item})
    string(REPLACE "+" "\\+" key "${key}")
    foreach(row ${SWEEP_TABLE})
      if(row MATCHES "^${key} \\| (.*) \\| (.*)$")
        set(gesture "${CMAKE_MATCH_1}")
        set(expects "${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endforeach()
  set(${out_gesture} "${gesture}" PARENT_SCOPE)
  set(${out_expects} "${expects}" PARENT_SCOPE)
endfunction()

# ---- the gestures on each device's screen ----------------------------------------------
# The stage is laid out in metres on every screen, 15 points a metre times the content scale:
# the doll stands in its middle and the floor is 1.9 m up. The screens differ in width (the
# 4-inch phone 37.9 m, the tablet 34.1 m, the other phones 32 m) and the tablet is taller (25.6 m
# against 21.3 m). A point of a gesture keeps its place in metres from the doll and the floor
# within SWEEP_DOLL_REACH points of his middle and SWEEP_FLOOR_REACH points of the bottom; within
# SWEEP_EDGE_BAND points of an edge, where the screen's controls are (the recycle bin, a
# detonator, a pause button) and where a stroke across the stage starts, it keeps its distance
# from that edge; in between the screen gives way evenly. On the 4-inch phone every point stays.
#   sweep_device(<device>)      the device's screen (the notepad's table of devices,
#                               notepad_path.cmake): `sweep_screen_w`, `sweep_screen_h`,
#                               `sweep_scale` and the mapping's corners
#   sweep_point(<x> <y> <x out> <y out>)  a point of the 4-inch screen on the device's, in tenths
#                               of its points
#   sweep_finger_text(<x> <y> <out>)      a point in tenths as a touch line writes it ("283.5 80.0")
set(SWEEP_EDGE_BAND 100)
set(SWEEP_DOLL_REACH 360)
set(SWEEP_FLOOR_REACH 440)

macro(sweep_device device)
  if(NOT DEFINED NOTEPAD_DEVICE_${device})
    message(FATAL_ERROR "no screen for the device ${device}")
  endif()
  list(GET NOTEPAD_DEVICE_${device} 0 sweep_scale)
  list(GET NOTEPAD_DEVICE_${device} 1 sweep_screen_w)
  list(GET NOTEPAD_DEVICE_${device} 2 sweep_screen_h)
  # The corners "<4-inch point>:<the device's tenths>" along each axis, in order; a 4-inch point
  # is 5 tenths of a point times the content scale in metres.
  math(EXPR sweep_k "5 * ${sweep_scale}")
  math(EXPR sweep_w "${sweep_screen_w} * 10")
  math(EXPR sweep_h "${sweep_screen_h} * 10")
  math(EXPR sweep_band "${SWEEP_EDGE_BAND} * ${sweep_k}")
  math(EXPR sweep_reach "${SWEEP_DOLL_REACH} * ${sweep_k}")
  math(EXPR sweep_a "${SWEEP_EDGE_BAND}")
  math(EXPR sweep_b "568 - ${SWEEP_DOLL_REACH}")
  math(EXPR sweep_c "568 + ${SWEEP_DOLL_REACH}")
  math(EXPR sweep_d "1136 - ${SWEEP_EDGE_BAND}")
  math(EXPR sweep_bx "${sweep_w} / 2 - ${sweep_reach}")
  math(EXPR sweep_cx "${sweep_w} / 2 + ${sweep_reach}")
  math(EXPR sweep_dx "${sweep_w} - ${sweep_band}")
  set(sweep_x_corners "0:0" "${sweep_a}:${sweep_band}" "${sweep_b}:${sweep_bx}" "${sweep_c}:${sweep_cx}"
                      "${sweep_d}:${sweep_dx}" "1136:${sweep_w}")
  math(EXPR sweep_b "${SWEEP_FLOOR_REACH}")
  math(EXPR sweep_by "${SWEEP_FLOOR_REACH} * ${sweep_k}")
  math(EXPR sweep_d "640 - ${SWEEP_EDGE_BAND}")
  math(EXPR sweep_dy "${sweep_h} - ${sweep_band}")
  set(sweep_y_corners "0:0" "${sweep_b}:${sweep_by}" "${sweep_d}:${sweep_dy}" "640:${sweep_h}")
endmacro()

# A 4-inch coordinate on the device along the axis of <corners>, straight between the two
# corners around it (beyond the first or last, along the corners' first or last stretch).
function(sweep_axis value corners out)
  list(LENGTH corners n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 1 ${last})
    math(EXPR before "${i} - 1")
    list(GET corners ${before} low)
    list(GET corners ${i} high)
    string(REPLACE ":" ";" low "${low}")
    string(REPLACE ":" ";" high "${high}")
    list(GET high 0 a)
    if(value LESS_EQUAL a)
      break()
    endif()
  endforeach()
  list(GET low 0 a0)
  list(GET low 1 b0)
  list(GET high 1 b)
  math(EXPR mapped "${b0} + (${value} - ${a0}) * (${b} - ${b0}) / (${a} - ${a0})")
  set(${out} ${mapped} PARENT_SCOPE)
endfunction()

function(sweep_point x y out_x out_y)
  sweep_axis(${x} "${sweep_x_corners}" mx)
  sweep_axis(${y} "${sweep_y_corners}" my)
  set(${out_x} ${mx} PARENT_SCOPE)
  set(${out_y} ${my} PARENT_SCOPE)
endfunction()

function(sweep_tenths_text tenths out)
  math(EXPR whole "${tenths} / 10")
  math(EXPR part "${tenths} % 10")
  set(${out} "${whole}.${part}" PARENT_SCOPE)
endfunction()

# A point in tenths as a touch line's "<x> <y>".
function(sweep_finger_text x y out)
  sweep_tenths_text(${x} x)
  sweep_tenths_text(${y} y)
  set(${out} "${x} ${y}" PARENT_SCOPE)
endfunction()

# sweep_play(<gesture> <item> <label>): the gesture's script lines from `t` on (see the steps
# above). Its looks are "<item>_used" (screenshot "<item>.png") without a label, else
# "<item>_<label>" (and "<item>_<label>.png"), a later look with "_<n>" after either; each is
# listed in `sweep_looks` as "<screenshot>|<dump>". The fingers it leaves down are in
# `sweep_fingers` (sweep_lift lifts them), a tilt it leaves in `sweep_tilted`.
macro(sweep_play gesture item label)
  string(REPLACE " / " ";" sweep_steps "${gesture}")
  set(sweep_looked FALSE)
  if("${label}" STREQUAL "")
    set(sweep_png ${item})
    set(sweep_json ${item}_used)
  else()
    set(sweep_png ${item}_${label})
    set(sweep_json ${item}_${label})
  endif()
  foreach(sweep_step ${sweep_steps})
    separate_arguments(sweep_args UNIX_COMMAND "${sweep_step}")
    list(GET sweep_args 0 sweep_verb)
    list(REMOVE_AT sweep_args 0)
    if(sweep_verb STREQUAL "tap")
      list(GET sweep_args 0 x)
      list(GET sweep_args 1 y)
      sweep_point(${x} ${y} x y)
      sweep_finger_text(${x} ${y} sweep_xy)
      script_line("touch-down ${touch_id} ${sweep_xy}")
      math(EXPR t "${t} + 5")
      script_line("touch-up ${touch_id} ${sweep_xy}")
      math(EXPR t "${t} + 5")
      math(EXPR touch_id "${touch_id} + 1")
    elseif(sweep_verb STREQUAL "down")
      list(GET sweep_args 0 f)
      list(GET sweep_args 1 x)
      list(GET sweep_args 2 y)
      sweep_point(${x} ${y} finger_x_${f} finger_y_${f})
      set(finger_id_${f} ${touch_id})
      math(EXPR touch_id "${touch_id} + 1")
      sweep_finger_text(${finger_x_${f}} ${finger_y_${f}} sweep_xy)
      script_line("touch-down ${finger_id_${f}} ${sweep_xy}")
      list(APPEND sweep_fingers ${f})
      math(EXPR t "${t} + 2")
    elseif(sweep_verb STREQUAL "move")
      list(GET sweep_args 0 f)
      list(GET sweep_args 1 x1)
      list(GET sweep_args 2 y1)
      list(GET sweep_args 3 s)
      sweep_point(${x1} ${y1} x1 y1)
      sweep_hundredths(${s} span)
      # One step every 0.02 s (a frame or so), the last on the target.
      math(EXPR steps "(${span} + 1) / 2")
      if(steps LESS 1)
        set(steps 1)
      endif()
      set(x0 ${finger_x_${f}})
      set(y0 ${finger_y_${f}})
      foreach(k RANGE 1 ${steps})
        math(EXPR t "${t} + ${span} / ${steps}")
        math(EXPR x "${x0} + (${x1} - ${x0}) * ${k} / ${steps}")
        math(EXPR y "${y0} + (${y1} - ${y0}) * ${k} / ${steps}")
        sweep_finger_text(${x} ${y} sweep_xy)
        script_line("touch-move ${finger_id_${f}} ${sweep_xy}")
      endforeach()
      set(finger_x_${f} ${x1})
      set(finger_y_${f} ${y1})
    elseif(sweep_verb STREQUAL "up")
      list(GET sweep_args 0 f)
      sweep_finger_text(${finger_x_${f}} ${finger_y_${f}} sweep_xy)
      script_line("touch-up ${finger_id_${f}} ${sweep_xy}")
      list(REMOVE_ITEM sweep_fingers ${f})
      math(EXPR t "${t} + 2")
    elseif(sweep_verb STREQUAL "wait")
      sweep_hundredths(${sweep_args} span)
      math(EXPR t "${t} + ${span}")
    elseif(sweep_verb STREQUAL "look")
      sweep_look_now()
      math(EXPR t "${t} + 2")
    elseif(sweep_verb STREQUAL "tilt")
      list(JOIN sweep_args " " xyz)
      script_line("tilt ${xyz}")
      set(sweep_tilted TRUE)
    elseif(sweep_verb STREQUAL "shake")
      script_line("shake")
    elseif(sweep_verb STREQUAL "key")
      script_line("key ${sweep_args}")
      if(sweep_args MATCHES "^(up|down)$")
        set(sweep_tilted FALSE)
      endif()
    elseif(sweep_verb STREQUAL "crank")
      list(GET sweep_args 0 f)
      list(GET sweep_args 1 cx)
      list(GET sweep_args 2 cy)
      list(GET sweep_args 3 r)
      list(GET sweep_args 4 a)
      list(GET sweep_args 5 n)
      list(GET sweep_args 6 s)
      sweep_hundredths(${s} span)
      # Each point of the circle is put on the device's screen.
      _point(${cx} ${cy} ${r} ${a} x y)
      sweep_point(${x} ${y} x y)
      sweep_finger_text(${x} ${y} sweep_xy)
      set(finger_id_${f} ${touch_id})
      math(EXPR touch_id "${touch_id} + 1")
      script_line("touch-down ${finger_id_${f}} ${sweep_xy}")
      set(step 30)
      if(n LESS 0)
        set(step -30)
        math(EXPR n "-(${n})")
      endif()
      foreach(k RANGE 1 ${n})
        math(EXPR t "${t} + ${span} / ${n}")
        math(EXPR a "${a} + ${step}")
        _point(${cx} ${cy} ${r} ${a} x y)
        sweep_point(${x} ${y} x y)
        sweep_finger_text(${x} ${y} sweep_xy)
        script_line("touch-move ${finger_id_${f}} ${sweep_xy}")
      endforeach()
      math(EXPR t "${t} + 2")
      script_line("touch-up ${finger_id_${f}} ${sweep_xy}")
      math(EXPR t "${t} + 2")
    else()
      message(FATAL_ERROR "${item}: no gesture step '${sweep_step}'")
    endif()
  endforeach()
  if(NOT sweep_looked)
    sweep_look_now()
  endif()
  math(EXPR t "${t} + 5")
endmacro()

# A look of sweep_play: a later look of the same gesture goes to "_<n>" names.
macro(sweep_look_now)
  if(sweep_looked)
    math(EXPR sweep_look "${sweep_look} + 1")
    set(sweep_look_png ${sweep_png}_${sweep_look})
    set(sweep_look_json ${sweep_json}_${sweep_look})
  else()
    set(sweep_look 1)
    set(sweep_look_png ${sweep_png})
    set(sweep_look_json ${sweep_json})
  endif()
  script_line("screenshot ${WORK}/${sweep_look_png}.png")
  dump(${sweep_look_json})
  list(APPEND sweep_looks "${sweep_look_png}|${sweep_look_json}")
  set(sweep_looked TRUE)
endmacro()

# Lifts the fingers that sweep_play left down, where they are, and stands the device upright
# again where it left it tilted.
macro(sweep_lift)
  foreach(f ${sweep_fingers})
    sweep_finger_text(${finger_x_${f}} ${finger_y_${f}} sweep_xy)
    script_line("touch-up ${finger_id_${f}} ${sweep_xy}")
  endforeach()
  set(sweep_fingers "")
  if(sweep_tilted)
    script_line("key up")
    set(sweep_tilted FALSE)
  endif()
  math(EXPR t "${t} + 2")
endmacro()
