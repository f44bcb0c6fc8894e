# The start of a run on the stage: the common helpers and a saved state with 1000 bucks and the
# update offer already seen, so that nothing covers the stage.
include(${SRC}/support/common.cmake)
file(MAKE_DIRECTORY ${WORK}/data)
file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\"><dict><key>money</key><integer>1000</integer>
<key>1.0_update_ad_key</key><integer>5</integer></dict></plist>
")
