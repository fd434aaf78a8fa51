# Puts SVG icons into a target's resources under PREFIX, named by their paths below BASE. Where
# Qt has no SVG support (Qt Svg is not built for Windows here), each icon is rasterised to a PNG
# of SIZE pixels at build time and stored under its SVG name: the code asks for the same names
# everywhere, and Qt reads the picture by its content.
function(kerfan_add_icons target resource prefix base size)
    if(TARGET Qt6::Svg)
        qt_add_resources(${target} ${resource} PREFIX ${prefix} BASE ${base} FILES ${ARGN})
        return()
    endif()
    find_program(KERFAN_RSVG_CONVERT rsvg-convert REQUIRED)
    set(pngs)
    foreach(svg IN LISTS ARGN)
        file(RELATIVE_PATH name ${base} ${svg})
        set(png ${CMAKE_CURRENT_BINARY_DIR}/${resource}/${name}.png)
        get_filename_component(folder ${png} DIRECTORY)
        add_custom_command(OUTPUT ${png}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                           COMMAND ${KERFAN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
                           DEPENDS ${svg} VERBATIM)
        set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${name})
        list(APPEND pngs ${png})
    endforeach()
    qt_add_resources(${target} ${resource} PREFIX ${prefix} FILES ${pngs})
endfunction()
