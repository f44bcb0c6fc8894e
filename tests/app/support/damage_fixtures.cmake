# The resource folder of the damage fixtures (tests/damage/data): the built resources,
# the fixture catalogue of the cutting items, their icon sheet and the flare's image,
# drawn by the resource build's own tool into ${WORK}/res.
include(${SRC}/support/fixtures.cmake)
set(GRUMBO ${GRUMBO_FIXTURES})
set(DAMAGE ${SRC}/../damage/data)
fixture_resources(${DAMAGE} MORALITY SHEETS TestCutting IMAGES ${DAMAGE}/images/Flare.svg)

# The cut state of a part in a dump (the name of a variable holding the JSON): its cut
# count and whether a stub covers its edge.
function(part_cuts json_var index count_var stub_var)
  string(JSON c GET "${${json_var}}" cuts parts ${index} cuts)
  string(JSON s GET "${${json_var}}" cuts parts ${index} stub)
  set(${count_var} ${c} PARENT_SCOPE)
  set(${stub_var} ${s} PARENT_SCOPE)
endfunction()
# Whether a part is still joined to the doll.
function(part_attached json_var name out_var)
  string(JSON n LENGTH "${${json_var}}" character parts)
  math(EXPR last "${n} - 1")
  set(found "")
  foreach(i RANGE ${last})
    string(JSON pn GET "${${json_var}}" character parts ${i} name)
    if(pn STREQUAL "${name}")
      string(JSON found GET "${${json_var}}" character parts ${i} attached)
    endif()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
