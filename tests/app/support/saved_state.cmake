# defaults_with(<entries>): a saved state in ${WORK}/data holding those entries of the user
# defaults (property-list key and value lines), as a player who has played before has it.
function(defaults_with entries)
  file(MAKE_DIRECTORY ${WORK}/data)
  file(WRITE ${WORK}/data/UserDefaults.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n${entries}</dict>\n</plist>\n")
endfunction()
