# The prepared assets: everything the game reads at run time, in one folder
# that goes with the binary. Programs find it as share/skyfleet beside the
# folder that holds them: build/share/skyfleet for build/bin, and
# <prefix>/share/skyfleet once installed (engine::AssetFolder).
#
#   scenes, templates, data, settings, animations   the JSON files, copied
#   sprites     pictures of each sprite at the scales the game is drawn at
#               (name@<long side>.qoi) and index.txt of their native sizes;
#               the SVG files in a build without the window
#   sounds      made by our own synthesizer
#   fonts       the game's two font weights, cut down to the characters the
#               game's files and code hold when pyftsubset is at hand
#   skyfleet-assets   written last: the folder is complete

set(SKYFLEET_PREPARED ${CMAKE_BINARY_DIR}/share/skyfleet)
# 0.625: the window's own 450 x 800; 1: the 720 x 1280 the scenes are laid
# out for. Other sizes are scaled from the nearest larger picture. A page
# travels: one scale (585 KB gzipped, against 1.08 MB for both).
if(EMSCRIPTEN)
  set(SKYFLEET_SPRITE_SCALES 1 CACHE STRING "Scales the sprites are rasterised at")
else()
  set(SKYFLEET_SPRITE_SCALES 0.625 1 CACHE STRING "Scales the sprites are rasterised at")
endif()
set(SKYFLEET_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(SKYFLEET_FONTS DejaVuSans DejaVuSans-Bold)
set(SKYFLEET_SOUNDS button_click goal merge return start unswap buy merge_new level_up music_main music_speed)

function(skyfleet_prepared_assets)
  set(outputs)

  # Files taken as they are.
  file(GLOB_RECURSE copied CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*.json)
  file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
  if(TARGET sprites)
    # Sprites: pictures at the scales the game is drawn at, and their index.
    # The list of sprites changes when one is removed, which no remaining
    # file's date would tell: the pictures are then made again without it.
    set(index ${SKYFLEET_PREPARED}/sprites/index.txt)
    set(listed ${CMAKE_BINARY_DIR}/generated/sprites.txt)
    string(REPLACE ";" "\n" names "${svgs};${SKYFLEET_SPRITE_SCALES}")
    file(CONFIGURE OUTPUT ${listed} CONTENT "${names}\n")
    add_custom_command(OUTPUT ${index}
      COMMAND sprites ${CMAKE_SOURCE_DIR}/assets/sprites ${SKYFLEET_PREPARED}/sprites ${SKYFLEET_SPRITE_SCALES}
      DEPENDS sprites ${svgs} ${listed}
      COMMENT "Rasterising the sprites at the scales ${SKYFLEET_SPRITE_SCALES}")
    list(APPEND outputs ${index})
  else()
    # Without the window backend nothing draws: the SVG files serve the checks.
    file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
      ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
    list(APPEND copied ${svg_files})
  endif()
  # A file gone from assets/ goes from the prepared folder too, or the game
  # would go on reading it (this runs again whenever the globs change).
  file(GLOB_RECURSE prepared RELATIVE ${SKYFLEET_PREPARED}
    ${SKYFLEET_PREPARED}/*.json ${SKYFLEET_PREPARED}/sprites/*.svg)
  foreach(file IN LISTS prepared)
    if(NOT file IN_LIST copied)
      file(REMOVE ${SKYFLEET_PREPARED}/${file})
    endif()
  endforeach()
  foreach(file IN LISTS copied)
    set(out ${SKYFLEET_PREPARED}/${file})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${file} ${out}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/${file})
    list(APPEND outputs ${out})
  endforeach()

  # Sounds.
  set(sounds)
  foreach(sound IN LISTS SKYFLEET_SOUNDS)
    list(APPEND sounds ${SKYFLEET_PREPARED}/sounds/${sound}.wav)
  endforeach()
  add_custom_command(OUTPUT ${sounds}
    COMMAND synth ${SKYFLEET_PREPARED}/sounds
    DEPENDS synth
    COMMENT "Synthesizing the game's sounds")
  list(APPEND outputs ${sounds})

  # Fonts: the characters any text can hold are in the game's files and
  # code; printable ASCII covers every number the game formats.
  find_program(SKYFLEET_PYFTSUBSET pyftsubset)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/*.json
    ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h
    ${CMAKE_SOURCE_DIR}/framework/*.cpp ${CMAKE_SOURCE_DIR}/framework/*.h
    ${CMAKE_SOURCE_DIR}/advertising/*.cpp ${CMAKE_SOURCE_DIR}/advertising/*.h
    ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
    ${CMAKE_SOURCE_DIR}/scenes/*.cpp ${CMAKE_SOURCE_DIR}/session/*.cpp)
  set(characters ${CMAKE_BINARY_DIR}/generated/font-characters.txt)
  add_custom_command(OUTPUT ${characters}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${CMAKE_COMMAND} -E cat ${texts} > ${characters}
    DEPENDS ${texts}
    COMMENT "Collecting the characters the game can show")
  foreach(font IN LISTS SKYFLEET_FONTS)
    set(source ${SKYFLEET_FONT_DIR}/${font}.ttf)
    set(out ${SKYFLEET_PREPARED}/fonts/${font}.ttf)
    if(SKYFLEET_PYFTSUBSET)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SKYFLEET_PREPARED}/fonts
        COMMAND ${SKYFLEET_PYFTSUBSET} ${source} --text-file=${characters} --unicodes=U+0020-007E
          --layout-features=* --legacy-kern --notdef-outline --drop-tables+=FFTM,MATH --output-file=${out}
        DEPENDS ${source} ${characters}
        COMMENT "Cutting ${font} down to the characters the game shows")
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${out}
        DEPENDS ${source})
    endif()
    list(APPEND outputs ${out})
  endforeach()
  if(NOT SKYFLEET_PYFTSUBSET)
    message(WARNING "pyftsubset not found (Debian package fonttools): the whole fonts are shipped")
  endif()
  set(license ${SKYFLEET_PREPARED}/fonts/LICENSE)
  add_custom_command(OUTPUT ${license}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-dejavu-core/copyright ${license}
    DEPENDS /usr/share/doc/fonts-dejavu-core/copyright)
  list(APPEND outputs ${license})

  set(stamp ${SKYFLEET_PREPARED}/skyfleet-assets)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${outputs})
  add_custom_target(prepared_assets ALL DEPENDS ${stamp})
endfunction()

# An installed tree runs from anywhere: the binary and its assets beside it.
function(skyfleet_install)
  install(TARGETS skyfleet RUNTIME DESTINATION bin)
  install(DIRECTORY ${SKYFLEET_PREPARED} DESTINATION share)
endfunction()

# The installed tree runs from another folder on its own assets alone.
function(skyfleet_install_test)
  find_program(SKYFLEET_STRACE strace)
  add_test(NAME Install_TheInstalledTreeRunsAnywhereOnItsOwnAssets
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DSTRACE=${SKYFLEET_STRACE} -P ${CMAKE_SOURCE_DIR}/tests/install/InstallTest.cmake)
endfunction()
