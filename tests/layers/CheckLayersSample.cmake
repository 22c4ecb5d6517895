# The layer check must fail on tests/layers/sample and name every fault in it
# (and none of the allowed includes there).
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SAMPLE_DIR} -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree that breaks the order:\n${all}")
endif()
set(expected
  "account/Lib.h:3: includes sqlite3.h"
  "ads/Lib.h:2: includes curl/curl.h"
  "ads/Lib.h:3: includes sodium.h"
  "ads/Lib.h:4: includes start/KivoHome.h"
  "bridge/Up.h:4: includes account/PanelToast.h"
  "engine/core/Up.h:4: includes net/NetControl.h"
  "start/session/Up.h:3: includes start/StartScreen.h"
  "start/session/Up.h:4: includes data/Peer.h"
  "start/Side.h:2: includes ads/Lib.h"
  "9 include(s) break the layer order")
foreach(line IN LISTS expected)
  string(FIND "${all}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report \"${line}\":\n${all}")
  endif()
endforeach()
message("the layer check reports every fault of the sample tree")
