# Lays out a chip database folder: cmake -DSRC=<chipdb sources> -DDATA=<series files> -DOUT=<folder> -P this
#
# OUT gets the series files and README of DATA, the middlewares of SRC, and one template folder per
# ARM core (templates/zqv3mxx_cm0, templates/zqv3mxx_cm4f) made from the one source tree
# SRC/templates/zqv3mxx: a file named *_cm0.* or *_cm4f.* goes to its core's folder only, and a
# file *.in is written without that suffix with the core's @PW_...@ values filled in. Code
# generation copies these folders whole, so each core's makefile carries its own CPU flags.
foreach(v SRC DATA OUT)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "layout_chipdb: -D${v}=... is required")
    endif()
endforeach()

# What the core-specific templates fill in; the memory sizes match the GNU linker scripts that
# chipdb/tools/gen_chipdb.py writes.
set(cm0_PW_CORE_NAME "Cortex-M0")
set(cm0_PW_CPU_FLAGS "-mcpu=cortex-m0 -mthumb -mfloat-abi=soft")
set(cm0_PW_KEIL_DEVICE "ARMCM0")
set(cm0_PW_KEIL_CPU "IRAM(0x20000000,0x00004000) IROM(0x00000000,0x00010000) CPUTYPE(\"Cortex-M0\") CLOCK(12000000) ELITTLE")
set(cm0_PW_FLASH_SIZE "0x10000")
set(cm0_PW_RAM_SIZE "0x4000")
set(cm0_PW_IAR_CHIP "ARM Cortex-M0")
set(cm0_PW_IAR_FPU "0")
set(cm4f_PW_CORE_NAME "Cortex-M4F")
set(cm4f_PW_CPU_FLAGS "-mcpu=cortex-m4 -mthumb -mfpu=fpv4-sp-d16 -mfloat-abi=hard")
set(cm4f_PW_KEIL_DEVICE "ARMCM4_FP")
set(cm4f_PW_KEIL_CPU "IRAM(0x20000000,0x00008000) IROM(0x00000000,0x00020000) CPUTYPE(\"Cortex-M4\") FPU2 CLOCK(12000000) ELITTLE")
set(cm4f_PW_FLASH_SIZE "0x20000")
set(cm4f_PW_RAM_SIZE "0x8000")
set(cm4f_PW_IAR_CHIP "ARM Cortex-M4F")
set(cm4f_PW_IAR_FPU "5")
set(cores cm0 cm4f)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB data ${DATA}/*.xml ${DATA}/README.md)
file(COPY ${data} DESTINATION ${OUT})
file(COPY ${SRC}/middlewares DESTINATION ${OUT})

set(tree ${SRC}/templates/zqv3mxx)
file(GLOB_RECURSE files RELATIVE ${tree} ${tree}/*)
foreach(core IN LISTS cores)
    set(PW_CORE ${core})
    foreach(name PW_CORE_NAME PW_CPU_FLAGS PW_KEIL_DEVICE PW_KEIL_CPU PW_FLASH_SIZE PW_RAM_SIZE PW_IAR_CHIP PW_IAR_FPU)
        set(${name} "${${core}_${name}}")
    endforeach()
    set(dest ${OUT}/templates/zqv3mxx_${core})
    foreach(f IN LISTS files)
        get_filename_component(base ${f} NAME)
        if(base MATCHES "_(cm0|cm4f)\\." AND NOT CMAKE_MATCH_1 STREQUAL core)
            continue()
        endif()
        if(f MATCHES "^(.*)\\.in$")
            configure_file(${tree}/${f} ${dest}/${CMAKE_MATCH_1} @ONLY)
        else()
            configure_file(${tree}/${f} ${dest}/${f} COPYONLY)
        endif()
    endforeach()
endforeach()

# C sources and headers in the form every generated project keeps them (CRLF line ends), so a
# regeneration's copy finds them unchanged and the clean-up pass has nothing to rewrite: the
# driver keeps its time stamps and the user's build stays incremental.
file(GLOB_RECURSE sources ${OUT}/*.c ${OUT}/*.h)
foreach(f IN LISTS sources)
    file(READ ${f} text)
    string(REGEX REPLACE "\r*\n" "\r\n" text "${text}")
    file(WRITE ${f} "${text}")
endforeach()
