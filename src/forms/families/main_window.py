"""The main window's own caption and its two actions (no menu or tool bar shows them)."""
from uiwriter import Icon


def build(form):
    form.window(windowTitle="Korvelin")
    form.action("action_Swap", icon=Icon(":/new/prefix1/swap.png"), text="Swap ")
    form.action("actionBackground_image_1", text="Background image 1")
