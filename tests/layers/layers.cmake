# Two modules, high above low, and a folder in no module: the layers check must report Low.h alone.
set(CG_LAYER_MODULES "low;high")
set(CG_LAYER_TESTS "")
set(CG_LAYER_FOLDER_low "src/low")
set(CG_LAYER_SEES_low "")
set(CG_LAYER_FOLDER_high "src/high")
set(CG_LAYER_SEES_high "low")
