# The product's folders, one library target each, and which other folders the code of each may
# include from: dependencies point one way, from the program's windows down to the assessment
# core, and a header is always included with its folder ("assessment/rules.h"), the project root
# being the only include path.
set(PREOP_LAYERS assessment calculation platform ui resources bmi reference wizard)
set(preop_uses_assessment)
set(preop_uses_calculation)
set(preop_uses_platform assessment)
set(preop_uses_ui assessment)
set(preop_uses_resources)
set(preop_uses_bmi calculation ui)
set(preop_uses_reference ui)
set(preop_uses_wizard bmi reference ui platform assessment resources)
