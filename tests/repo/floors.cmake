# The folders' floors (docs/design.md): the platform layer includes nothing of ours above
# it, the engine only the platform, the audio library the engine and the platform; the
# items, the damage effects and the character never include the menus. Run as
# cmake -DROOT=<repository> -P floors.cmake; every include that breaks a floor is named.
set(game "core|character|items|damage|ui|economy|wardrobe|minigames|packs|app")
set(floors
  "platform:engine|audio|${game}"
  "engine:audio|${game}"
  "audio:${game}"
  "character:ui"
  "items:ui"
  "damage:ui")
set(broken "")
foreach(floor ${floors})
  string(REPLACE ":" ";" parts "${floor}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.c)
  list(SORT files)
  foreach(f ${files})
    file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${above})/")
    foreach(l ${lines})
      string(STRIP "${l}" l)
      string(APPEND broken "  ${f}: ${l}\n")
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "includes that reach above their folder's floor (docs/design.md):\n${broken}")
endif()
message(STATUS "floors: every include stays on its floor")
