"""Builds the game's level scenes from short level descriptions (see levels.py)."""
