# SPDX-License-Identifier: GPL-3.0-or-later
# Stand-in art for the resource script where the build has not rendered its
# own: the schematic and the icon from resources/ with rsvg-convert and
# ImageMagick. Run with -DSOURCE=<resources folder> -DOUT=<folder>.
find_program(rsvg rsvg-convert REQUIRED)
find_program(magick NAMES magick convert REQUIRED)
find_program(icotool icotool REQUIRED)
file(MAKE_DIRECTORY ${OUT})
foreach(pair "100;473;130" "150;710;195" "200;946;260")
    list(GET pair 0 percent)
    list(GET pair 1 width)
    list(GET pair 2 height)
    execute_process(COMMAND ${rsvg} -w ${width} -h ${height} -b white
        -o ${OUT}/schematic-${percent}.png ${SOURCE}/schematic.svg COMMAND_ERROR_IS_FATAL ANY)
    # Grey levels in a palette, run-length coded: a fiftieth of 24-bit pixels.
    execute_process(COMMAND ${magick} ${OUT}/schematic-${percent}.png -background white -flatten
        -type Palette BMP3:${OUT}/schematic-${percent}.bmp COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(pngs)
foreach(size 16 24 32 48 256)
    execute_process(COMMAND ${rsvg} -w ${size} -h ${size} -o ${OUT}/icon-${size}.png
        ${SOURCE}/zeltrovan.svg COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND pngs ${OUT}/icon-${size}.png)
endforeach()
# The large size kept as PNG inside the icon, as Windows Vista and later read it.
list(REMOVE_ITEM pngs ${OUT}/icon-256.png)
execute_process(COMMAND ${icotool} -c -o ${OUT}/zeltrovan.ico ${pngs} -r ${OUT}/icon-256.png
    COMMAND_ERROR_IS_FATAL ANY)
