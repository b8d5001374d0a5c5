"""Small helpers shared by the art generator: images, palettes, text pixel maps, file writers."""
