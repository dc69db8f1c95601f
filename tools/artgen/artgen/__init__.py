"""Composes the SVG pictures of the game's collections from parts and per-entry recipes."""
