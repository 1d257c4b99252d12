#!/usr/bin/python3
"""Writes the whole screen of $DISPLAY to the PNG file named on the command line."""
import os
import sys

from PIL import ImageGrab

ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).save(sys.argv[1])
