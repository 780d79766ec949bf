# The README's LAN recipe: the indented lines of its block that starts with "[OxaNetwork]" and
# names bindAddress, printed as a settings file's lines.
readme_lan_recipe() {  # README
  awk '/^    \[OxaNetwork\]$/ { block = ""; inBlock = 1 }
       inBlock && /^    / { block = block substr($0, 5) "\n"; next }
       inBlock { if (block ~ /bindAddress=/) { printf "%s", block; exit } inBlock = 0 }' "$1"
}
