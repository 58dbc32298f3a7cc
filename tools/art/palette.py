"""The two palettes of the game: the warm daytime school and the cool night."""

WOOD, WOOD_DARK, WOOD_LIGHT = "#c98b52", "#8a5a34", "#e0aa6e"
PAPER, ROOF, JADE, GOLD, SKY = "#f3e6c8", "#b8453a", "#3fa37a", "#f5c542", "#9fd6f0"
STRAW, STONE, STONE_DARK, SCORCH = "#e6c46a", "#b3a596", "#7d7068", "#4f403c"
RED, CREAM, GRASS, GRASS_DARK, EARTH = "#c8423a", "#f6ead2", "#8cc265", "#5e9a4a", "#c9a87a"
EMBER, FLAME, WHITE = "#f08a3c", "#ffcf4a", "#fffaf0"

NIGHT, SLATE, LANTERN, RAIN, NIGHT_LIGHT = "#1c2540", "#3a4a6b", "#ffb347", "#a9c8ff", "#5a6d94"
